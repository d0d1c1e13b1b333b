/*
 * Derives one SourceFacts record from the scanned files. The disk and SysEx summaries come from
 * the export summarizers, and the remaining fields are counts of files that pass the intake
 * classifiers, or flags combined from those counts and summaries. Each field depends only on the
 * file list, so each call rebuilds the whole record.
 */
#include "vexmoor/app/source_facts.hpp"

#include <algorithm>

#include "vexmoor/export/summary_terms.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor::app {
namespace {

bool isSequenceLike(const ScannedFile& file) {
  const DetectionType type = file.detection.type;
  return type == DetectionType::sequence || type == DetectionType::kseqCandidate || type == DetectionType::allData;
}

template <class Test>
std::size_t countOf(const std::vector<ScannedFile>& files, Test test) {
  return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), test));
}

}  // namespace

SourceFacts sourceFacts(const std::vector<ScannedFile>& files) {
  SourceFacts facts;
  facts.diskSummary = summarizeDisk(files);
  facts.sysexSummary = summarizeSysex(files);
  const DiskSummary& disk = facts.diskSummary;
  facts.voiceBankFiles = countOf(files, [](const ScannedFile& f) { return isVoiceBankFile(f); });
  facts.kxxFiles = countOf(files, [](const ScannedFile& f) { return isKxxOrKseqFile(f); });
  facts.t01Containers = countOf(files, [](const ScannedFile& f) { return isT01Container(f); });
  // True only when the disk summary lists the decoderPending state. It affects the result only
  // when MIDI export is unavailable.
  const bool decoderPending =
      std::find(disk.states.begin(), disk.states.end(), DiskState::decoderPending) != disk.states.end();
  facts.canExportMidi = disk.canExportMidi;
  // EXPORT MIDI explains the T01 decoder gap rather than finding no data.
  facts.midiDecoderPending = !disk.canExportMidi && decoderPending;
  // A voice-bank file alone enables the SysEx action, even when the SysEx summary cannot export.
  facts.canRunSysexExport = facts.sysexSummary.canExport || facts.voiceBankFiles > 0;
  facts.sequenceLike = countOf(files, isSequenceLike);
  facts.unsupported = countOf(files, [](const ScannedFile& f) { return f.detection.unsupported; });
  // Any KXX/KSEQ file or T01 container selects the experimental status. For example, 0 KXX files
  // and 1 container still gives kseqExperimental.
  facts.lcdStatusAfterLoad =
      facts.kxxFiles > 0 || facts.t01Containers > 0 ? LcdStatus::kseqExperimental : LcdStatus::sourceSelected;
  return facts;
}

}  // namespace vexmoor::app
