/*
 * Computes the CRC bit by bit, most significant bit first, with no table or reflection; passing
 * one call's result as crc continues it over further bytes.
 */
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {

std::uint16_t crc16Ccitt(ByteView bytes, std::uint16_t crc) {
  for (const std::uint8_t byte : bytes) {
    crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
  }
  return crc;
}

}  // namespace vexmoor
