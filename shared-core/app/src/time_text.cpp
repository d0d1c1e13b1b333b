/*
 * Formats milliseconds since the epoch as ISO UTC text by delegating to the common UTC helper.
 */
#include "vexmoor/app/time_text.hpp"

#include "vexmoor/common/utc_time.hpp"

namespace vexmoor::app {

std::string isoTimeText(std::int64_t millis) { return isoUtcText(millis); }

}  // namespace vexmoor::app
