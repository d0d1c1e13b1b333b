#pragma once

#include <cstdint>
#include <string>

namespace vexmoor::cli {

// Now, in ms since 1970 UTC.
std::int64_t nowMillis();

// The local time of day now, from the system (posix/, windows/).
struct LocalTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
LocalTime localTimeNow();

}  // namespace vexmoor::cli
