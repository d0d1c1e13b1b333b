#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// What a source offers: it enables the interface's actions and opens the
// report's summary.
struct DiskSummary {
  std::vector<std::string> states;  // "rescue-ready" | "nothing-found", "sysex-ready", "midi-ready", "decoder-pending"
  bool diskRead = false;
  std::size_t filesFound = 0;
  std::size_t allDataContainers = 0;
  std::size_t sequenceContainers = 0;
  std::size_t sysexCandidates = 0;
  std::size_t voiceSoundCandidates = 0;
  std::size_t standardMidiFiles = 0;
  std::size_t embeddedMidiFiles = 0;
  bool canExportMidi = false;
  bool canExportSysex = false;
  bool canSaveRescuePackage = false;
  std::vector<std::string> availableNow;
  std::vector<std::string> future;
};

DiskSummary summarizeDisk(std::span<const ScannedFile> files);

Json toJson(const DiskSummary& summary);

}  // namespace vexmoor
