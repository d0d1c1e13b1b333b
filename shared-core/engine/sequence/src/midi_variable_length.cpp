#include "vexmoor/sequence/midi_writer.hpp"

namespace vexmoor {

MidiBytesResult encodeVariableLengthQuantity(std::int64_t value) {
  if (value < 0) return {std::nullopt, kVariableLengthQuantityError};
  if (value > kMaxVariableLengthQuantity) return {std::nullopt, kVariableLengthQuantityTooLargeError};
  Bytes groups{static_cast<std::uint8_t>(value & 0x7F)};
  for (value >>= 7; value > 0; value >>= 7) {
    groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  }
  return {std::move(groups), {}};
}

}  // namespace vexmoor
