#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// An SY voice bank: a header text at the start, 64 native voice slots from
// offset 8192 on.
constexpr std::size_t kVoiceDataStartOffset = 8192;
constexpr std::size_t kVoiceSlotCount = 64;

struct VoiceBankHeader {
  bool supported = false;
  std::optional<std::string> headerType;  // "SY1 SYNALL" or "SY1 ALL"
  std::size_t dataStartOffset = kVoiceDataStartOffset;
  std::optional<std::string> reason;  // only when not supported
};

struct VoiceSlot {
  std::size_t slotIndex = 0;
  std::size_t absoluteOffset = 0;
  std::optional<int> mode;  // absent when the slot starts at or past the end of the file
  std::optional<std::string> modeLabel;
  bool modeValid = false;
  std::size_t expectedAdvance = 0;  // the native slot size
  bool enoughBytesRemaining = false;
};

VoiceBankHeader readVoiceBankHeader(ByteView file);

// Always 64 slots in index order, also for a file too short to hold them.
std::vector<VoiceSlot> readVoiceSlots(ByteView file, std::size_t startOffset = kVoiceDataStartOffset);

// Native slot size: 720 for slots 0 to 46, 976 for slot 47, 1376 after it.
std::size_t slotAdvance(std::size_t slotIndex);

}  // namespace vexmoor
