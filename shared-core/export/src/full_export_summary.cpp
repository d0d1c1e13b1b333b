/*
 * Combines per-family export counters into one full-export summary. summarizeFullExport totals
 * failures, unsupported items and exports across the MIDI, SysEx, voice, performance and system
 * families, adding raw failures to the total. It picks an overall status from those totals and
 * copies each family's counters through. Optional SysEx counts fall back to values from the
 * counters. It adds a warning when nothing was converted.
 */
#include "vexmoor/export/full_export_summary.hpp"

namespace vexmoor {

CountersRecord emptyCounters() { return {}; }

FullExportSummary summarizeFullExport(const FullExportInput& input) {
  // Raw is left out of this list: its failures still count through the starting value of failed,
  // but its unsupported and exported counts never count here, so a run that only preserved raw
  // files still has exported 0.
  const CountersRecord* counted[] = {&input.midi, &input.sysex, &input.voiceSound, &input.performance,
                                     &input.system};
  std::size_t failed = input.raw.failed;
  std::size_t unsupported = 0;
  std::size_t exported = 0;
  for (const auto* record : counted) {
    failed += record->failed;
    unsupported += record->unsupported;
    exported += record->exported;
  }

  FullExportSummary summary;
  // Failure outranks unsupported: failed 1 with unsupported 3 gives failed, failed 0 with
  // unsupported 3 gives partial, and both 0 give success.
  summary.status = failed > 0        ? FullExportStatus::failed
                   : unsupported > 0 ? FullExportStatus::partial
                                     : FullExportStatus::success;
  summary.sourceFilesScanned = input.sourceFilesScanned;
  summary.midi = input.midi;

  auto& sysex = summary.sysex;
  sysex.counters = input.sysex;
  // A given 0 is a count like any other; only an absent value is derived.
  sysex.readySysExFiles = input.readySysExFiles.value_or(input.sysex.attempted);
  sysex.embeddedSysExExported = input.embeddedSysExExported.value_or(input.sysex.exported);
  sysex.voiceSoundCandidates = input.voiceSound.attempted;
  sysex.voiceSoundConverted = input.voiceSound.exported;
  sysex.performanceCandidates = input.performance.attempted;
  sysex.performanceConverted = input.performance.exported;
  sysex.systemCandidates = input.system.attempted;
  sysex.systemConverted = input.system.exported;
  // Every unsupported voice, performance, system and generic SysEx item is summed here, because
  // those items survive only as raw output.
  sysex.unsupportedPreservedAsRaw = input.voiceSound.unsupported + input.performance.unsupported +
                                    input.system.unsupported + input.sysex.unsupported;

  summary.voiceSound = input.voiceSound;
  summary.performance = input.performance;
  summary.system = input.system;
  // The raw family's preserved count is its exported count, so the two can never differ in a
  // summary built here.
  summary.raw = {input.raw, input.raw.exported};
  summary.debug.filesWritten = input.debugFilesWritten.value_or(std::vector<std::string>{});
  // Candidates are the attempted counts of the four SysEx-derived families; MIDI and raw attempts
  // are not included.
  summary.debug.candidateCount =
      input.sysex.attempted + input.voiceSound.attempted + input.performance.attempted + input.system.attempted;
  summary.debug.unsupportedReasons = input.warnings;
  summary.warnings = input.warnings;
  // The warning goes only into summary.warnings, after debug.unsupportedReasons was copied, so the
  // debug list never holds it.
  if (exported == 0) {
    summary.warnings.push_back("No converted MIDI/SysEx output was produced. Raw preservation remains available.");
  }
  return summary;
}

}  // namespace vexmoor
