/*
 * Builds one voice frame for a native voice slot. The slot is checked first. A body of the mode's
 * table length is then filled from the slot's native bytes and wrapped in the header, checksum and
 * F7, and the built bytes are checked again. Blockers are text lists in which empty means go
 * ahead, and buildVoiceFrame leaves frame unset whenever any blocker is present.
 */
#include "vexmoor/sysex/voice_frame_builder.hpp"

#include <algorithm>

#include "vexmoor/sysex/voice_frame.hpp"
#include "vexmoor/sysex/voice_modes.hpp"
#include "vexmoor/sysex/yamaha_checksum.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kBodyOffset = 6;

// Expects a bodyLength of at least 28 and no shorter than the marker, and a non-empty native view:
// bytes 25 to 27 are written, and j % native.size() divides by the view's size.
Bytes assembleFrame(const VoiceSlot& slot, ByteView native, std::size_t bodyLength) {
  Bytes body(bodyLength, 0);
  std::copy(kVoiceFormatMarker.begin(), kVoiceFormatMarker.end(), body.begin());
  // After the marker, native bytes repeat to fill the body, each masked to 7 bits, so a 3-byte
  // view ABC fills the body as ABCABC.
  for (std::size_t j = 0; j + kVoiceFormatMarker.size() < bodyLength; ++j) {
    body[kVoiceFormatMarker.size() + j] = native[j % native.size()] & 0x7F;
  }
  body[25] = static_cast<std::uint8_t>(slot.slotIndex & 0x7F);
  body[26] = static_cast<std::uint8_t>(*slot.mode & 0x7F);
  body[27] = static_cast<std::uint8_t>((bodyLength - kVoiceFormatMarker.size()) & 0x7F);

  // The count bytes go high then low, so a 458-byte body gives 3 and 74.
  Bytes frame = {0xF0, 0x43, 0x00, 0x7A, static_cast<std::uint8_t>(bodyLength / 128),
                 static_cast<std::uint8_t>(bodyLength % 128)};
  frame.insert(frame.end(), body.begin(), body.end());
  // The checksum covers only the body, which is the same span checksumMatches reads back.
  frame.push_back(yamahaChecksum(body));
  frame.push_back(0xF7);
  return frame;
}

std::vector<std::string> builtFrameBlockers(ByteView frame, std::size_t bodyLength) {
  std::vector<std::string> blockers;
  const bool framed = frame.size() >= 2 && frame[0] == 0xF0 && frame[1] == 0x43 && frame.back() == 0xF7;
  if (!framed) blockers.push_back("frame is not F0 43 ... F7");
  const bool marked = frame.size() >= kBodyOffset + kVoiceFormatMarker.size() &&
                      std::equal(kVoiceFormatMarker.begin(), kVoiceFormatMarker.end(),
                                 frame.begin() + kBodyOffset, [](char expected, std::uint8_t actual) {
                                   return static_cast<std::uint8_t>(expected) == actual;
                                 });
  if (!marked) blockers.push_back("LM 8101VC marker missing");
  const bool counted = frame.size() > kBodyOffset &&
                       static_cast<std::size_t>(frame[4] & 0x7F) * 128 + (frame[5] & 0x7F) == bodyLength;
  if (!counted) blockers.push_back("byte count does not match body length");
  // The total is the body plus 8 overhead bytes. The span from offset 6 takes the body and its
  // checksum byte.
  const bool summed = frame.size() == bodyLength + 8 && hasValidChecksum(frame.subspan(kBodyOffset, bodyLength + 1));
  if (!summed) blockers.push_back("checksum validation failed");
  return blockers;
}

}  // namespace

std::vector<std::string> voiceSlotBlockers(const VoiceSlot& slot) {
  std::vector<std::string> blockers;
  if (!slot.mode || !slot.modeValid) blockers.push_back("invalid or missing mode byte");
  if (!slot.enoughBytesRemaining) blockers.push_back("native slot extends beyond file bounds");
  // A missing mode byte has no body length either.
  const auto bodyLength = slot.mode ? modeBodyLength(*slot.mode) : std::nullopt;
  if (!bodyLength) {
    blockers.push_back("mode has no ZI2DA77 body length mapping");
  } else if (*bodyLength == 0) {
    // Table modes 0 and 2 map to 0x00, 0x00 and land here.
    blockers.push_back("zero-length mode in ZI2DA77 table; debug output is intentionally blocked");
  }
  return blockers;
}

VoiceFrameBuild buildVoiceFrame(const VoiceSlot& slot, ByteView file) {
  VoiceFrameBuild build;
  build.blockers = voiceSlotBlockers(slot);
  if (!build.blockers.empty()) return build;
  // Both optionals hold values here, because voiceSlotBlockers refuses a missing or unmapped mode.
  const std::size_t bodyLength = *modeBodyLength(*slot.mode);
  Bytes frame = assembleFrame(slot, file.subspan(slot.absoluteOffset, slot.expectedAdvance), bodyLength);
  build.blockers = builtFrameBlockers(frame, bodyLength);
  if (build.blockers.empty()) build.frame = std::move(frame);
  return build;
}

}  // namespace vexmoor
