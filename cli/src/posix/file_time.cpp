/*
 * Gives a file's last write time as whole milliseconds since 1970, via file_clock::to_sys and
 * flooring; on failure it sets error and returns 0.
 */
#include "file_time.hpp"

#include <chrono>

namespace vexmoor::cli {

std::int64_t lastWriteMillis(const std::filesystem::path& file, std::error_code& error) {
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
  if (error) return 0;
  const auto since1970 = std::chrono::file_clock::to_sys(time).time_since_epoch();
  return std::chrono::floor<std::chrono::milliseconds>(since1970).count();
}

}  // namespace vexmoor::cli
