/*
 * Opens the page address on Windows: a program named by VEXMOOR_BROWSER, else Edge in app mode
 * with a profile folder of its own and the window's size, else whatever ShellExecuteW opens for
 * the address. Programs start through startProcess, quoted as an argument list rather than through
 * a shell.
 */
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>

#include "page_launch.hpp"
#include "vexmoor/host/app_config.hpp"
#include "vexmoor/native/utf16_text.hpp"
#include "windows_text.hpp"

namespace vexmoor::host {
namespace {

std::wstring environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  // An unset variable and an empty one both give an empty string, which the callers read as
  // absent.
  return value != nullptr ? value : L"";
}

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Where Edge is installed: its App Paths entry, else its usual folders.
std::wstring edgeProgram() {
  wchar_t path[MAX_PATH];
  // RegGetValueW takes the buffer size in bytes, not characters, hence sizeof rather than
  // MAX_PATH.
  DWORD size = sizeof path;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe",
                   nullptr, RRF_RT_REG_SZ, nullptr, path, &size) == ERROR_SUCCESS &&
      isFile(path)) {
    return path;
  }
  for (const wchar_t* root : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
    const std::wstring candidate = environment(root) + L"\\Microsoft\\Edge\\Application\\msedge.exe";
    // An unset variable would give a path starting at "\Microsoft" on the current drive, so it is
    // skipped.
    if (!environment(root).empty() && isFile(candidate)) return candidate;
  }
  return {};
}

// Edge keeps this program's windows apart from the user's own browsing.
std::wstring edgeProfile() {
  PWSTR local = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local))) {
    folder = std::wstring(local) + L"\\Vexmoor\\Edge";
    CoTaskMemFree(local);
  }
  return folder;
}

}  // namespace

Result<void> launchPageWindow(const std::string& address, const NewWindow& window) {
  const std::wstring url = native::utf16Of(address);
  const std::wstring browser = environment(L"VEXMOOR_BROWSER");
  if (!browser.empty()) {
    if (startProcess({browser, url})) return {};
    return makeError(ErrorCode::io, "cannot start the browser named by VEXMOOR_BROWSER");
  }
  const std::wstring edge = edgeProgram();
  const std::wstring profile = edgeProfile();
  // Edge is tried only when both its program and its profile folder are known; a failed start
  // falls through to ShellExecuteW.
  if (!edge.empty() && !profile.empty() &&
      startProcess({edge, L"--app=" + url, L"--user-data-dir=" + profile, L"--no-first-run",
                    L"--window-size=" + std::to_wstring(window.size.width) + L"," +
                        std::to_wstring(window.size.height)})) {
    return {};
  }
  const auto answer =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 on success; 32 or below is an error code.
  if (answer > 32) return {};
  return makeError(ErrorCode::io, "no browser could be started for the page");
}

}  // namespace vexmoor::host
