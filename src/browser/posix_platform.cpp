/*
 * Gives the POSIX desktop for the browser host: no dialog is shown, so both choosers answer
 * nullopt as a cancel, and folders and links go to xdg-open, started without a shell.
 */
#include <cstdint>

#include "posix_spawn.hpp"
#include "system_platform.hpp"
#include "vexmoor/host/launch_rules.hpp"
#include "vexmoor/host/reveal_folder.hpp"

namespace vexmoor::host {

SystemPlatform::SystemPlatform() = default;
SystemPlatform::~SystemPlatform() = default;

std::optional<std::string> SystemPlatform::chooseFolder(const std::string&) { return std::nullopt; }

std::optional<std::string> SystemPlatform::chooseSaveFile(const std::string&, const std::string&) {
  return std::nullopt;
}

Result<void> SystemPlatform::revealFolder(const std::string& path) {
  Result<std::string> folder = folderToReveal(path);
  if (!folder) return folder.error();
  Result<int> started = startProgram({"xdg-open", *folder});
  if (!started) return makeError(ErrorCode::io, "Open folder command failed: " + started.errorText());
  // Waits for xdg-open here, unlike openExternalUrl, so its exit status becomes the answer; one
  // ended by signal 9 reports 137 through waitForProgram.
  const int code = waitForProgram(*started);
  if (code == 0) return {};
  return makeError(ErrorCode::io,
                   "Open folder command failed with status: " + exitStatusText(static_cast<std::uint32_t>(code)));
}

Result<void> SystemPlatform::openExternalUrl(const std::string& url) {
  Result<int> started = startProgram({"xdg-open", url});
  if (!started) return makeError(ErrorCode::io, "Could not open URL in the system browser: " + started.errorText());
  leaveRunning(*started);
  return {};
}

}  // namespace vexmoor::host
