#pragma once

#include <string>

#include "vexmoor/common/result.hpp"

namespace vexmoor::host {

// 256 bits from the system's random source, as 64 hexadecimal digits: new
// for every start, so a secret seen once is worth nothing the next time.
Result<std::string> freshSecret();

}  // namespace vexmoor::host
