#pragma once

#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/sysex/voice_export.hpp"

namespace vexmoor {

// The package folders of a voice export.
constexpr const char* kVoiceBankFolder = "sysex";
constexpr const char* kVoiceDebugFolder = "debug/zi2da77-safe";

struct VoiceExportFile {
  std::string relativePath;  // inside the package, "/"-separated
  Bytes content;
};

// What a package holds for one converted voice bank written under the bank
// name chosen for it, in write order: the debug record and debug text
// (always), then the bank and its manifest (for "success" and "partial").
// The records name the bank and the manifest's package path as written;
// the JSON files are 2-space indented and end with a line feed.
std::vector<VoiceExportFile> voiceExportFiles(const VoiceExportResult& result, const std::string& bankFileName);

}  // namespace vexmoor
