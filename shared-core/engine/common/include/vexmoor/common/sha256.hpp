#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 (FIPS 180-4) of a whole byte string.
Sha256Digest sha256(ByteView data);

// The digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(ByteView data);

}  // namespace vexmoor
