#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vexmoor {

// The eleven element configurations a voice slot's first byte names (0 to 10).
constexpr int kHighestVoiceMode = 10;

// "1AFM mono" ... "Drum Set"; nothing for a mode byte above 10.
std::optional<std::string> modeLabel(int mode);

// Bytes in the SysEx frame body of a voice of this mode, from the frame's
// byte-count field; 0 for modes 0 and 2 (no frame), nothing above 10.
std::optional<std::size_t> modeBodyLength(int mode);

}  // namespace vexmoor
