#pragma once

#include <cstdint>
#include <string>

namespace vexmoor::cli {

// Now, in ms since 1970 UTC.
std::int64_t nowMillis();

// "2026-05-17T00:30:05.000Z".
std::string isoUtc(std::int64_t millis);

// The local time of day now.
struct LocalTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
LocalTime localTimeNow();

}  // namespace vexmoor::cli
