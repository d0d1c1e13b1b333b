#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// "4D 54 68 64": two upper-case digits per byte, single spaces between.
std::string hexBytesUpper(ByteView bytes);

// Two upper-case digits, as in "F0" or "0A".
std::string hexByteUpper(std::uint8_t byte);

// Lower-case digits with no separator, as in a digest.
std::string hexBytesLower(ByteView bytes);

}  // namespace vexmoor
