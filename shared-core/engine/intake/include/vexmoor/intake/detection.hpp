#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor {

struct ScannedFile;

// What a file most likely holds, decided once from its first bytes and name.
struct Detection {
  std::string type;        // "midi", "sysex", "all-data", "kseq-candidate", "voice-bank",
                           // "sequence", "sample", "card", "mdr", "disk-image", "unknown"
  std::string label;       // display name of the type
  std::string confidence;  // "confirmed", "likely", "unsupported", "unknown"
  std::vector<std::string> notes;  // exactly one sentence
  bool unsupported = false;        // only preservation is possible
  std::optional<std::string> supportedExport;  // "midi", "sysex", "raw-preservation"
  std::optional<std::string> futureDecoder;    // "TXX_CONTAINER_ANALYSIS", "KSEQ_TO_MIDI_PLANNED"
};

// Classifies a file from its name and whole content; never fails.
Detection detectFileType(std::string_view name, ByteView content);

Json toJson(const Detection& detection);
template <>
Parsed<Detection> fromJson<Detection>(const Json& json);

}  // namespace vexmoor
