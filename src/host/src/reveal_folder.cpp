/*
 * Resolves a UTF-8 path to an absolute folder path, refusing anything that is not an existing
 * folder, and answers it as UTF-8 bytes in a std::string.
 */
#include "vexmoor/host/reveal_folder.hpp"

#include <filesystem>

#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::host {

Result<std::string> folderToReveal(const std::string& path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(native::utf8Path(path), error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return makeError(ErrorCode::notFound, "Open folder command failed: " + path + " is not a folder");
  }
  const std::u8string text = folder.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vexmoor::host
