#pragma once

#include <cstdint>
#include <string>

namespace vexmoor {

// A moment as JavaScript's Date keeps it: milliseconds since
// 1970-01-01T00:00:00Z. The engine has no clock; callers pass the time in.
using UnixMillis = std::int64_t;

struct UtcDateTime {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
  int hour;
  int minute;
  int second;
  int millisecond;
};

// The proleptic Gregorian calendar date and time of day in UTC.
UtcDateTime utcDateTime(UnixMillis time);

// "2026-05-17T00:30:05.123Z", as Date.prototype.toISOString writes it
// for the years 0 to 9999.
std::string isoUtcText(UnixMillis time);

}  // namespace vexmoor
