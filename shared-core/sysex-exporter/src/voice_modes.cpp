/*
 * One table indexed by mode number gives each voice mode its label and the body length of its
 * frame. Any number outside 0..kHighestVoiceMode gets nullopt from both lookups.
 */
#include "vexmoor/sysex/voice_modes.hpp"

#include <array>
#include <cstdint>

namespace vexmoor {
namespace {

struct ModeEntry {
  const char* label;
  std::uint8_t countHigh;  // byte-count bytes of the frame header, 7 bits each
  std::uint8_t countLow;
};

constexpr std::array<ModeEntry, kHighestVoiceMode + 1> kModes = {{
    {"1AFM mono", 0x00, 0x00},
    {"2AFM mono", 0x06, 0x38},
    {"4AFM mono", 0x00, 0x00},
    {"1AFM poly", 0x03, 0x4A},
    {"2AFM poly", 0x06, 0x38},
    {"1AWM poly", 0x01, 0x55},
    {"2AWM poly", 0x02, 0x4E},
    {"4AWM poly", 0x04, 0x40},
    {"1AFM + 1AWM", 0x04, 0x43},
    {"2AFM + 2AWM", 0x08, 0x2A},
    {"Drum Set", 0x04, 0x44},
}};

bool inTable(int mode) { return mode >= 0 && mode <= kHighestVoiceMode; }

}  // namespace

std::optional<std::string> modeLabel(int mode) {
  if (!inTable(mode)) return std::nullopt;
  return kModes[static_cast<std::size_t>(mode)].label;
}

std::optional<std::size_t> modeBodyLength(int mode) {
  if (!inTable(mode)) return std::nullopt;
  const ModeEntry& entry = kModes[static_cast<std::size_t>(mode)];
  // The two 7-bit halves join high first: 0x06, 0x38 gives 6*128+56 = 824, and 0x00, 0x00 gives 0.
  return static_cast<std::size_t>(entry.countHigh & 0x7F) * 128 + (entry.countLow & 0x7F);
}

}  // namespace vexmoor
