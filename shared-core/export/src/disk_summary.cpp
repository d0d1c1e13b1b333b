/*
 * Counts what the scanned files of a disk hold, and from those counts decides which states and
 * actions the window may offer. A single pass over the files fills the counters. The export flags,
 * the state list, the available-action labels and the future note then follow from them, in that
 * order.
 */
#include "vexmoor/export/disk_summary.hpp"

#include "vexmoor/export/summary_terms.hpp"

namespace vexmoor {

DiskSummary summarizeDisk(std::span<const ScannedFile> files) {
  DiskSummary d;
  // Kxx sequence files and decoded songs are not fields of the summary; they are counted only to
  // decide whether MIDI export is possible.
  std::size_t kxxSequenceFiles = 0;
  std::size_t songFiles = 0;  // decoded songs the MIDI export writes
  for (const auto& file : files) {
    const auto& detection = file.detection;
    if (detection.type == DetectionType::allData) ++d.allDataContainers;
    if (isSequenceContainer(file)) ++d.sequenceContainers;
    d.sysexCandidates += readySysexCount(file);
    d.voiceSoundCandidates += voiceSoundCandidateCount(file);
    if (detection.type == DetectionType::midi && !detection.unsupported) ++d.standardMidiFiles;
    d.embeddedMidiFiles += countBlocks(file, BlockType::embeddedStandardMidi);
    if (isKxxSequenceFile(file)) ++kxxSequenceFiles;
    if (file.song) ++songFiles;
  }
  d.filesFound = files.size();
  d.diskRead = !files.empty();
  // Any standard, embedded, Kxx or decoded-song source opens MIDI export. For example, a disk
  // whose only source is one song file gives 0+0+0+1 > 0.
  d.canExportMidi = d.standardMidiFiles + d.embeddedMidiFiles + kxxSequenceFiles + songFiles > 0;
  d.canExportSysex = d.sysexCandidates + d.voiceSoundCandidates > 0;
  d.canSaveRescuePackage = !files.empty();
  // A decoder is pending when sequence containers exist but nothing yields MIDI yet. For example,
  // 2 containers and no MIDI sources give true.
  const bool decoderPending = d.sequenceContainers > 0 && !d.canExportMidi;

  // The first state is always nothingFound or rescueReady. The SysEx, MIDI and decoder states
  // follow it in that fixed order.
  d.states.push_back(files.empty() ? DiskState::nothingFound : DiskState::rescueReady);
  if (d.canExportSysex) d.states.push_back(DiskState::sysexReady);
  if (d.canExportMidi) d.states.push_back(DiskState::midiReady);
  if (decoderPending) d.states.push_back(DiskState::decoderPending);

  if (d.canSaveRescuePackage) d.availableNow.push_back("Save Rescue Package");
  if (d.canExportSysex) d.availableNow.push_back("Export SysEx candidates");
  if (!files.empty()) d.availableNow.push_back("Save Analysis Report");

  if (decoderPending) {
    d.future.push_back("Convert native Yamaha sequences to Standard MIDI when decoder support is complete");
  }
  return d;
}

}  // namespace vexmoor
