#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/sysex/voice_export.hpp"

namespace vexmoor {

// Session log lines for one converted file: its message, its counts, and
// the bank and manifest paths when they were written.
std::vector<std::string> voiceExportLogLines(const VoiceExportResult& result,
                                             const std::optional<std::string>& bankPath,
                                             const std::optional<std::string>& manifestPath);

}  // namespace vexmoor
