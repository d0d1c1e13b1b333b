#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// The text every voice frame body begins with ("LM", two spaces, "8101VC").
constexpr std::string_view kVoiceFormatMarker = "LM  8101VC";

// The result of checking one voice frame; blockers name the failed parts.
struct VoiceFrameCheck {
  bool validYamahaFrame = false;
  bool markerValid = false;
  bool byteCountValid = false;
  bool checksumValid = false;
  bool parserRoundtripValid = false;
  bool accepted = false;
  std::vector<std::string> blockers;
};

struct ParsedFrame {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool accepted = false;
};

// Voice frames read back from a byte array.
struct BankParse {
  std::size_t frameCount = 0;
  std::size_t parserValidCount = 0;
  std::size_t checksumValidCount = 0;
  std::vector<ParsedFrame> frames;
};

VoiceFrameCheck validateVoiceFrame(ByteView frame);

BankParse parseVoiceFrames(ByteView bytes);

}  // namespace vexmoor
