#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/sysex_summary.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// What a window derives from its loaded files to enable its controls and
// choose its LCD words.
namespace vexmoor::app {

// The LCD words after a load.
enum class LcdStatus : std::uint8_t { sourceSelected, kseqExperimental };
inline constexpr std::string_view kLcdStatusNames[] = {"sourceSelected", "kseqExperimental"};
constexpr std::span<const std::string_view> enumNames(LcdStatus) { return kLcdStatusNames; }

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

template <class V, FieldsOf<SourceFacts> R>
void fields(V& v, R& r) {
  v.field("diskSummary", r.diskSummary);
  v.field("sysexSummary", r.sysexSummary);
  v.field("canExportMidi", r.canExportMidi);
  v.field("midiDecoderPending", r.midiDecoderPending);
  v.field("canRunSysexExport", r.canRunSysexExport);
  v.field("sequenceLike", r.sequenceLike);
  v.field("kxxFiles", r.kxxFiles);
  v.field("t01Containers", r.t01Containers);
  v.field("unsupported", r.unsupported);
  v.field("voiceBankFiles", r.voiceBankFiles);
  v.field("lcdStatusAfterLoad", r.lcdStatusAfterLoad);
}

SourceFacts sourceFacts(const std::vector<ScannedFile>& files);

}  // namespace vexmoor::app
