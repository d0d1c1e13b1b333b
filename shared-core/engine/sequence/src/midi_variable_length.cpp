/*
 * Encodes non-negative integers as MIDI variable-length quantities, seven bits per byte with the
 * high bit set on every byte but the last, and reports failures as a message.
 */
#include "vexmoor/sequence/midi_writer.hpp"

namespace vexmoor {

const char* appendVariableLengthQuantity(Bytes& out, std::int64_t value) {
  if (value < 0) return kVariableLengthQuantityError;
  if (value > kMaxVariableLengthQuantity) return kVariableLengthQuantityTooLargeError;
  // Shifts of 21, 14 and 7 emit only the leading groups that are non-zero, so 200 gives 0x81 0x48
  // and 0 gives a single 0x00.
  for (int shift = 21; shift > 0; shift -= 7) {
    if (value >> shift) out.push_back(static_cast<std::uint8_t>(0x80 | ((value >> shift) & 0x7F)));
  }
  out.push_back(static_cast<std::uint8_t>(value & 0x7F));
  return nullptr;
}

MidiBytesResult encodeVariableLengthQuantity(std::int64_t value) {
  Bytes bytes;
  if (const char* error = appendVariableLengthQuantity(bytes, value)) return {std::nullopt, error};
  return {std::move(bytes), {}};
}

}  // namespace vexmoor
