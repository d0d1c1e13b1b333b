/*
 * Reads the system clock as whole milliseconds since the Unix epoch.
 */
#include "clock.hpp"

#include <chrono>

namespace vexmoor::cli {

std::int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vexmoor::cli
