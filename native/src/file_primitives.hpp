#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "vexmoor/common/result.hpp"

// What the package writer needs of the system it runs on, and nothing more:
// one source file per system (posix/, windows/) implements it. Failures
// carry only the system's own reason; the portable part says what failed.
namespace vexmoor::native::system {

// An open file, closed when it goes.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // The whole size written, or the reason it was not.
  Result<void> writeAll(const std::uint8_t* data, std::size_t size);
  // Up to `size` bytes; 0 at the end of the file.
  Result<std::size_t> read(std::uint8_t* into, std::size_t size);
  // Closes now, so a failure the system reports only on closing is heard.
  Result<void> close();

 private:
  friend // ErrorCode::notFound when nothing is there.
Result<File> openToRead(const std::filesystem::path& path);
  friend Result<File> createExclusive(const std::filesystem::path& path);
  explicit File(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_ = -1;
};

// ErrorCode::notFound when nothing is there.
Result<File> openToRead(const std::filesystem::path& path);

// A file that did not exist, made by this call alone; a symbolic link (or
// any other redirection) under the name is never followed.
Result<File> createExclusive(const std::filesystem::path& path);

// The file at `from` also named `to` (on Windows moved there: `from` may
// be gone after), which fails with ErrorCode::refused when anything is
// there: nothing is ever replaced.
Result<void> linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file this process made; a file already gone is no failure.
void removeFile(const std::filesystem::path& path);

// The folder and every missing folder above it: the standard library does
// this alike on every system.
inline Result<void> createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return makeError(ErrorCode::io, error.message());
  return {};
}

// Distinguishes this process's temporary names from another's.
std::string processTag();

std::optional<std::string> environmentVariable(const std::string& name);

}  // namespace vexmoor::native::system
