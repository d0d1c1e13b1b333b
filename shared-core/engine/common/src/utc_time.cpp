/*
 * Converts JavaScript-style millisecond times into UTC calendar fields and ISO text without
 * reading a clock. The day count comes from floor division, the date from the days-to-civil
 * arithmetic, and the time of day from the non-negative remainder.
 */
#include "vexmoor/common/utc_time.hpp"

#include <cstdio>

namespace vexmoor {
namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Floor division, so times before 1970 fall on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

UtcDateTime utcDateTime(UnixMillis time) {
  const std::int64_t days = floorDiv(time, kMillisPerDay);
  // Floor division keeps ms in 0..86399999: time -1 gives day -1 and ms 86399999, which is
  // 1969-12-31T23:59:59.999.
  std::int64_t ms = time - days * kMillisPerDay;

  // Civil date from a day count (H. Hinnant's days-to-civil algorithm).
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The year is counted from March, so February falls last and leap days need no special case.
  // Shifted months 0..9 map to March..December and 10..11 to January..February, which is why the
  // year is bumped by one for those.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

  UtcDateTime result{year, month, day, 0, 0, 0, 0};
  result.hour = static_cast<int>(ms / 3'600'000);
  ms %= 3'600'000;
  result.minute = static_cast<int>(ms / 60'000);
  ms %= 60'000;
  result.second = static_cast<int>(ms / 1000);
  result.millisecond = static_cast<int>(ms % 1000);
  return result;
}

std::string isoUtcText(UnixMillis time) {
  const UtcDateTime t = utcDateTime(time);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<long long>(t.year),
                t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

}  // namespace vexmoor
