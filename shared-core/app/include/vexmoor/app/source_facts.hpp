#pragma once

#include <cstddef>
#include <vector>

#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/sysex_summary.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// What a window derives from its loaded files to enable its controls and
// choose its LCD words.
namespace vexmoor::app {

// The LCD words after a load.
enum class LcdStatus { sourceSelected, kseqExperimental };

struct SourceFacts {
  DiskSummary diskSummary;
  SysexSummary sysexSummary;
  bool canExportMidi = false;
  bool midiDecoderPending = false;
  bool canRunSysexExport = false;
  std::size_t sequenceLike = 0;
  std::size_t kxxFiles = 0;
  std::size_t t01Containers = 0;
  std::size_t unsupported = 0;
  std::size_t voiceBankFiles = 0;
  // kseqExperimental when Kxx files or T01 containers are present.
  LcdStatus lcdStatusAfterLoad = LcdStatus::sourceSelected;
};

SourceFacts sourceFacts(const std::vector<ScannedFile>& files);

}  // namespace vexmoor::app
