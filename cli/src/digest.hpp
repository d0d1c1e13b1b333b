#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vexmoor::cli {

// SHA-256 of the bytes as 64 lower-case hexadecimal digits, from the
// system: libcrypto on Linux, the cryptography API (BCrypt) on Windows.
std::string sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace vexmoor::cli
