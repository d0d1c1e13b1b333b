/*
 * POSIX version of the file primitives, built on raw descriptors kept in File's integer handle,
 * where -1 means closed. Calls cut short by a signal are retried. errno becomes the failure's
 * reason, and ENOENT is reported as notFound.
 */
#include "file_primitives.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace vexmoor::native::system {
namespace {

Error systemFailure() { return makeError(errno == ENOENT ? ErrorCode::notFound : ErrorCode::io, std::strerror(errno)); }

int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The descriptor held before the move is closed, so assigning over an open File does not leak
    // it.
    if (handle_ >= 0) ::close(descriptor(handle_));
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

File::~File() {
  if (handle_ >= 0) ::close(descriptor(handle_));
}

Result<void> File::writeAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop moves on by what it took until every byte
    // is written.
    const ssize_t wrote = ::write(descriptor(handle_), data, size);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return systemFailure();
    }
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return {};
}

Result<std::size_t> File::read(std::uint8_t* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor(handle_), into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return systemFailure();
  }
}

Result<void> File::close() {
  // handle_ is -1 from here on, so the destructor never closes the descriptor a second time, even
  // when this close fails.
  const int fd = descriptor(std::exchange(handle_, -1));
  if (fd >= 0 && ::close(fd) != 0) return systemFailure();
  return {};
}

Result<File> openToRead(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return systemFailure();
  return File(fd);
}

Result<File> createExclusive(const std::filesystem::path& path) {
  // O_EXCL fails when the name exists, O_NOFOLLOW refuses a symbolic link there, and the process
  // umask narrows 0644.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return systemFailure();
  return File(fd);
}

// link() never replaces its target, unlike rename().
Result<void> linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return {};
  // EEXIST is the only error reported as refused.
  if (errno == EEXIST) return makeError(ErrorCode::refused, std::strerror(errno));
  return systemFailure();
}

// The result of unlink is ignored, so a missing file is no failure.
void removeFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

std::string processTag() { return std::to_string(::getpid()); }

std::optional<std::string> environmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace vexmoor::native::system
