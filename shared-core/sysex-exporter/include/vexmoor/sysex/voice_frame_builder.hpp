#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/sysex/voice_bank.hpp"

namespace vexmoor {

// A slot rebuilt as a "LM  8101VC" voice frame, or the reasons it was not.
struct VoiceFrameBuild {
  std::optional<Bytes> frame;
  std::vector<std::string> blockers;
};

// Why a slot cannot be rebuilt: a missing or unknown mode byte, a slot past
// the end of the file, or a mode without a frame body length.
std::vector<std::string> voiceSlotBlockers(const VoiceSlot& slot);

// Rebuilds one slot of the file as a TG77 voice bulk-dump frame: the marker,
// the slot's bytes with their top bits cleared (repeated when the body is
// longer than the slot), the slot index, mode and body size at body bytes
// 25 to 27, and the checksum. No frame when the slot has blockers or the
// built frame fails its own checks.
VoiceFrameBuild buildVoiceFrame(const VoiceSlot& slot, ByteView file);

}  // namespace vexmoor
