/*
 * Windows version of the file primitives, built on Win32 handles kept in File's integer handle,
 * where -1 means closed. Paths are passed as UTF-16 through the wide API calls. System error codes
 * become the failure text, and a missing file or folder is reported as notFound.
 */
#include "file_primitives.hpp"

#include <windows.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "vexmoor/native/utf16_text.hpp"

namespace vexmoor::native::system {
namespace {

// -1 is also INVALID_HANDLE_VALUE, the value CreateFileW answers on failure.
constexpr std::intptr_t kClosed = -1;

Error failure(DWORD code) {
  const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  return makeError(missing ? ErrorCode::notFound : ErrorCode::io, std::system_category().message(static_cast<int>(code)));
}

Error lastFailure() { return failure(GetLastError()); }

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

void closeHandle(std::intptr_t handle) {
  if (handle != kClosed) CloseHandle(handleOf(handle));
}

// ReadFile and WriteFile take at most a DWORD at a time.
DWORD chunk(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30)); }

}  // namespace

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kClosed)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    closeHandle(handle_);
    handle_ = std::exchange(other.handle_, kClosed);
  }
  return *this;
}

File::~File() { closeHandle(handle_); }

Result<void> File::writeAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    DWORD wrote = 0;
    // Each call passes at most 1 GiB through chunk, so a 3 GiB write loops at least three times.
    if (!WriteFile(handleOf(handle_), data, chunk(size), &wrote, nullptr)) return lastFailure();
    data += wrote;
    size -= wrote;
  }
  return {};
}

Result<std::size_t> File::read(std::uint8_t* into, std::size_t size) {
  DWORD got = 0;
  // ReadFile succeeds with zero bytes at the end of the file, which gives the 0 that callers take
  // as the end.
  if (!ReadFile(handleOf(handle_), into, chunk(size), &got, nullptr)) return lastFailure();
  return static_cast<std::size_t>(got);
}

Result<void> File::close() {
  // handle_ is cleared first, so the destructor does not close the handle again.
  const std::intptr_t handle = std::exchange(handle_, kClosed);
  if (handle != kClosed && !CloseHandle(handleOf(handle))) return lastFailure();
  return {};
}

Result<File> openToRead(const std::filesystem::path& path) {
  // FILE_SHARE_READ lets others read the source while it is open, but not write to it.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return lastFailure();
  return File(reinterpret_cast<std::intptr_t>(handle));
}

// CREATE_NEW fails when anything has the name, a link or junction too; with
// FILE_FLAG_OPEN_REPARSE_POINT no reparse point is ever followed.
Result<File> createExclusive(const std::filesystem::path& path) {
  // Share mode 0 keeps the temporary file to this handle alone until it is closed.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return lastFailure();
  return File(reinterpret_cast<std::intptr_t>(handle));
}

// A move without MOVEFILE_REPLACE_EXISTING never replaces its target, and
// unlike a hard link it works on FAT and exFAT, where many packages go.
Result<void> linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD code = GetLastError();
  // Both codes mean the target name is taken, and only they become refused.
  if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
    return makeError(ErrorCode::refused, std::system_category().message(static_cast<int>(code)));
  }
  return failure(code);
}

void removeFile(const std::filesystem::path& path) { DeleteFileW(path.c_str()); }

std::string processTag() { return std::to_string(GetCurrentProcessId()); }

std::optional<std::string> environmentVariable(const std::string& name) {
  // The name is converted to UTF-16 for _wgetenv, and the value is converted back to UTF-8.
  const wchar_t* value = _wgetenv(utf16Of(name).c_str());
  if (value == nullptr) return std::nullopt;
  return utf8Of(value);
}

}  // namespace vexmoor::native::system
