/*
 * Recognises the two SY bank header texts at the start of a file and walks the 64 native voice
 * slots that follow a start offset. Slots lie back to back, so each slot's offset is the previous
 * one plus its native size from slotAdvance. Each slot records that size, whether the file still
 * holds all of it, and its first byte as the mode. A slot that starts at or past the end still
 * gets an entry, just without a mode.
 */
#include "vexmoor/sysex/voice_bank.hpp"

#include <algorithm>
#include <string_view>

#include "vexmoor/sysex/voice_modes.hpp"

namespace vexmoor {
namespace {

constexpr std::string_view kSynAllHeader = "SY1 SYNALL";
constexpr std::string_view kAllHeader = "SY1 ALL";

// Compares the text's characters with the file's first bytes as unsigned values; a file shorter
// than the text, including an empty one, never matches.
bool beginsWith(ByteView file, std::string_view text) {
  return file.size() >= text.size() &&
         std::equal(text.begin(), text.end(), file.begin(),
                    [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

}  // namespace

VoiceBankHeader readVoiceBankHeader(ByteView file) {
  VoiceBankHeader header;
  if (beginsWith(file, kSynAllHeader)) {
    header.headerType = std::string(kSynAllHeader);
  } else if (beginsWith(file, kAllHeader)) {
    header.headerType = std::string(kAllHeader);
  } else {
    header.reason = "unsupported header: expected SY1 ALL or SY1 SYNALL at file start";
    return header;
  }
  header.supported = true;
  return header;
}

std::size_t slotAdvance(std::size_t slotIndex) {
  // Worked offsets from 8192: slot 47 starts at 8192 + 47 × 720 = 42032, slot 48 at 42032 + 976 =
  // 43008, and slot 63 ends at 43008 + 16 × 1376 = 65024, so a complete bank needs 65024 bytes.
  if (slotIndex < 47) return 720;
  if (slotIndex == 47) return 976;
  return 1376;
}

std::vector<VoiceSlot> readVoiceSlots(ByteView file, std::size_t startOffset) {
  std::vector<VoiceSlot> slots;
  slots.reserve(kVoiceSlotCount);
  std::size_t offset = startOffset;
  for (std::size_t index = 0; index < kVoiceSlotCount; ++index) {
    VoiceSlot slot;
    slot.slotIndex = index;
    slot.absoluteOffset = offset;
    slot.expectedAdvance = slotAdvance(index);
    // The offset is checked against the size first so that the subtraction cannot wrap around; a
    // slot that ends exactly at the end of the file counts as complete.
    slot.enoughBytesRemaining = offset <= file.size() && slot.expectedAdvance <= file.size() - offset;
    // The mode is read whenever at least one byte exists at the offset, so a slot can have a mode
    // and still lack the bytes for its full size.
    if (offset < file.size()) {
      slot.mode = file[offset];
      slot.modeLabel = modeLabel(*slot.mode);
      slot.modeValid = *slot.mode <= kHighestVoiceMode;
    }
    offset += slot.expectedAdvance;
    slots.push_back(std::move(slot));
  }
  return slots;
}

}  // namespace vexmoor
