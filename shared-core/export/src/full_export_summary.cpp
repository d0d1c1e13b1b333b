#include "vexmoor/export/full_export_summary.hpp"

namespace vexmoor {

CountersRecord emptyCounters() { return {}; }

FullExportSummary summarizeFullExport(const FullExportInput& input) {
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
  summary.status = failed > 0 ? "failed" : unsupported > 0 ? "partial" : "success";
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
  sysex.unsupportedPreservedAsRaw = input.voiceSound.unsupported + input.performance.unsupported +
                                    input.system.unsupported + input.sysex.unsupported;

  summary.voiceSound = input.voiceSound;
  summary.performance = input.performance;
  summary.system = input.system;
  summary.raw = {input.raw, input.raw.exported};
  summary.debug.filesWritten = input.debugFilesWritten.value_or(std::vector<std::string>{});
  summary.debug.candidateCount =
      input.sysex.attempted + input.voiceSound.attempted + input.performance.attempted + input.system.attempted;
  summary.debug.unsupportedReasons = input.warnings;
  summary.warnings = input.warnings;
  if (exported == 0) {
    summary.warnings.push_back("No converted MIDI/SysEx output was produced. Raw preservation remains available.");
  }
  return summary;
}

Json toJson(const CounterFileRecord& r) {
  Json json = Json::object();
  json["source"] = r.source;
  json["output"] = r.output;
  json["category"] = r.category;
  json["confidence"] = r.confidence;
  json["warnings"] = r.warnings;
  return json;
}

// The record's own fields; a family adds its extra counts after them.
Json toJson(const CountersRecord& r) {
  Json json = Json::object();
  json["attempted"] = r.attempted;
  json["exported"] = r.exported;
  json["unsupported"] = r.unsupported;
  json["failed"] = r.failed;
  Json files = Json::array();
  for (const auto& file : r.files) files.push_back(toJson(file));
  json["files"] = std::move(files);
  return json;
}

Json toJson(const FullExportSummary& s) {
  Json sysex = toJson(s.sysex.counters);
  sysex["readySysExFiles"] = s.sysex.readySysExFiles;
  sysex["embeddedSysExExported"] = s.sysex.embeddedSysExExported;
  sysex["voiceSoundCandidates"] = s.sysex.voiceSoundCandidates;
  sysex["voiceSoundConverted"] = s.sysex.voiceSoundConverted;
  sysex["performanceCandidates"] = s.sysex.performanceCandidates;
  sysex["performanceConverted"] = s.sysex.performanceConverted;
  sysex["systemCandidates"] = s.sysex.systemCandidates;
  sysex["systemConverted"] = s.sysex.systemConverted;
  sysex["unsupportedPreservedAsRaw"] = s.sysex.unsupportedPreservedAsRaw;

  Json raw = toJson(s.raw.counters);
  raw["preserved"] = s.raw.preserved;

  Json debug = Json::object();
  debug["filesWritten"] = s.debug.filesWritten;
  debug["candidateCount"] = s.debug.candidateCount;
  debug["unsupportedReasons"] = s.debug.unsupportedReasons;

  Json json = Json::object();
  json["attempted"] = s.attempted;
  json["status"] = s.status;
  json["sourceFilesScanned"] = s.sourceFilesScanned;
  json["midi"] = toJson(s.midi);
  json["sysex"] = std::move(sysex);
  json["voiceSound"] = toJson(s.voiceSound);
  json["performance"] = toJson(s.performance);
  json["system"] = toJson(s.system);
  json["raw"] = std::move(raw);
  json["debug"] = std::move(debug);
  json["warnings"] = s.warnings;
  return json;
}

}  // namespace vexmoor
