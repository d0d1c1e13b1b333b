#pragma once

#include <cstdint>
#include <string>

namespace vexmoor::app {

// "2026-05-17T00:30:05.123Z" for a moment in ms since 1970 UTC: the one way
// every record, report and package folder writes a time.
std::string isoTimeText(std::int64_t millis);

}  // namespace vexmoor::app
