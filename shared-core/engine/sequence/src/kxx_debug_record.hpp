#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/sequence/kxx_decode.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/sequence/midi_validator.hpp"

// The debug record and debug text of one Kxx export, in both forms.
namespace vexmoor {

// What a decoded file's debug outputs show.
struct KxxDecodeReport {
  std::string sourceFileName;
  std::string cleanMidiFileName;
  KxxExportStatus status = KxxExportStatus::failed;
  KxxDecision decision = KxxDecision::exported;
  std::optional<std::string> failureReason;  // only when validation failed
  const DecodeAttempt* selected = nullptr;
  const std::vector<DecodeAttempt>* attempts = nullptr;
  std::vector<TrackStat> trackStats;  // also when no MIDI was built
  std::optional<int> midiFormat;      // only with success
  std::optional<SmfValidation> validation;
};

Json kxxFullDebugJson(const KxxDecodeReport& report);
std::string kxxFullDebugText(const KxxDecodeReport& report);

Json kxxShortDebugJson(const std::string& sourceFileName, const std::string& cleanMidiFileName,
                       KxxExportStatus status, const std::string& reason);
std::string kxxShortDebugText(const std::string& sourceFileName, const std::string& cleanMidiFileName,
                              KxxExportStatus status, const std::string& reason);

}  // namespace vexmoor
