/*
 * Returns the current local hour, minute and second through the reentrant localtime_r.
 */
#include <ctime>

#include "clock.hpp"

namespace vexmoor::cli {

LocalTime localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace vexmoor::cli
