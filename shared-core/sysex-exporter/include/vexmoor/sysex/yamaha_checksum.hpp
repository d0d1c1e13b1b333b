#pragma once

#include <cstdint>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// The 7-bit two's-complement checksum of Yamaha bulk dumps: with it added,
// the 7-bit sum of the bytes is a multiple of 128. Top bits are ignored.
std::uint8_t yamahaChecksum(ByteView bytes);

// Whether the last byte is the checksum of the bytes before it (needs at
// least two bytes).
bool hasValidChecksum(ByteView bytes);

}  // namespace vexmoor
