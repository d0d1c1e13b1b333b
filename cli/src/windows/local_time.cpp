/*
 * Reads the current wall-clock hour, minute and second in the system's local time zone.
 */
#include <windows.h>

#include "clock.hpp"

namespace vexmoor::cli {

LocalTime localTimeNow() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return {local.wHour, local.wMinute, local.wSecond};
}

}  // namespace vexmoor::cli
