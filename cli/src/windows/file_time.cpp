#include "file_time.hpp"

#include <windows.h>

namespace vexmoor::cli {
namespace {

// FILETIME counts 100 ns ticks from 1601-01-01 UTC.
constexpr std::int64_t ticksPerMilli = 10'000;
constexpr std::int64_t millisFrom1601To1970 = 11'644'473'600'000;

}  // namespace

std::int64_t lastWriteMillis(const std::filesystem::path& file, std::error_code& error) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) {
    error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    return 0;
  }
  error.clear();
  const std::int64_t ticks = (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime;
  // Ticks are never negative, so plain division floors.
  return ticks / ticksPerMilli - millisFrom1601To1970;
}

}  // namespace vexmoor::cli
