/*
 * Runs the Windows system dialogs and shell calls for the platform. One IFileDialog routine serves
 * both choosers: a null default name gives a folder picker, a non-null one a save dialog that asks
 * before overwriting. COM is set up for the thread in the constructor and released in the
 * destructor, so the dialogs must run on the thread that made the platform.
 */
#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "system_platform.hpp"
#include "vexmoor/host/launch_rules.hpp"
#include "vexmoor/host/reveal_folder.hpp"
#include "vexmoor/native/utf16_text.hpp"
#include "windows_text.hpp"

namespace vexmoor::host {
namespace {

// The system's own dialog: a folder picker, or a save dialog with a name
// filled in. Nothing when the user cancels.
std::optional<std::string> runDialog(REFCLSID kind, const std::string& title, const std::string* defaultName) {
  IFileDialog* dialog = nullptr;
  // A dialog that cannot be created is answered like a cancel, with nullopt.
  if (FAILED(CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return std::nullopt;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // FOS_FORCEFILESYSTEM limits answers to items with a file-system path, which GetDisplayName with
  // SIGDN_FILESYSPATH needs below.
  options |= FOS_FORCEFILESYSTEM | (defaultName == nullptr ? FOS_PICKFOLDERS : FOS_OVERWRITEPROMPT);
  dialog->SetOptions(options);
  dialog->SetTitle(native::utf16Of(title).c_str());
  if (defaultName != nullptr) dialog->SetFileName(native::utf16Of(*defaultName).c_str());
  std::optional<std::string> chosen;
  IShellItem* item = nullptr;
  // Show fails when the user cancels, leaving chosen empty.
  if (SUCCEEDED(dialog->Show(nullptr)) && SUCCEEDED(dialog->GetResult(&item))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      chosen = native::utf8Of(path);
      CoTaskMemFree(path);
    }
    item->Release();
  }
  dialog->Release();
  return chosen;
}

}  // namespace

// The dialogs run on the thread that made the platform: the window thread.
SystemPlatform::SystemPlatform() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
// Pairs with the constructor's CoInitializeEx, on the same thread.
SystemPlatform::~SystemPlatform() { CoUninitialize(); }

std::optional<std::string> SystemPlatform::chooseFolder(const std::string& title) {
  return runDialog(CLSID_FileOpenDialog, title, nullptr);
}

std::optional<std::string> SystemPlatform::chooseSaveFile(const std::string& title, const std::string& defaultName) {
  return runDialog(CLSID_FileSaveDialog, title, &defaultName);
}

Result<void> SystemPlatform::revealFolder(const std::string& path) {
  Result<std::string> folder = folderToReveal(path);
  if (!folder) return folder.error();
  // Explorer answers 1 even when it showed the folder: only its start counts.
  if (!startProcess({L"explorer.exe", native::utf16Of(toWindowsPath(*folder))})) {
    // GetLastError reads the error left by CreateProcessW inside startProcess, which calls nothing
    // else after a failed start.
    return makeError(ErrorCode::io, "Open folder command failed: explorer.exe did not start (" +
                                        exitStatusText(static_cast<std::uint32_t>(GetLastError())) + ")");
  }
  return {};
}

Result<void> SystemPlatform::openExternalUrl(const std::string& url) {
  const auto answer = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", native::utf16Of(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // As in launchPageWindow, results of 32 or less are errors; the raw code is shown through
  // exitStatusText.
  if (answer > 32) return {};
  return makeError(ErrorCode::io, "Could not open URL in the system browser: " +
                                      exitStatusText(static_cast<std::uint32_t>(answer)));
}

}  // namespace vexmoor::host
