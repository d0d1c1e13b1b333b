/*
 * Computes a checksum such that the 7-bit data bytes plus the checksum sum to 0 modulo 128.
 */
#include "vexmoor/sysex/yamaha_checksum.hpp"

namespace vexmoor {

std::uint8_t yamahaChecksum(ByteView bytes) {
  unsigned sum = 0;
  for (const std::uint8_t byte : bytes) sum = (sum + (byte & 0x7Fu)) % 128u;
  // A sum of 100 gives 28, and a sum of 0 gives 0.
  return static_cast<std::uint8_t>((128u - sum) % 128u);
}

bool hasValidChecksum(ByteView bytes) {
  if (bytes.size() < 2) return false;
  return bytes.back() == yamahaChecksum(bytes.first(bytes.size() - 1));
}

}  // namespace vexmoor
