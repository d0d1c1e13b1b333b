/*
 * Reads the full-export summary and its parts back from JSON. Each fromJson specialization fills a
 * default record through JsonFields and returns fields.result, which combines the record with
 * whatever the field reads reported. The SysEx and raw records reuse the CountersRecord parser on
 * the same JSON object before reading their extra keys. The top-level summary reads its nested
 * objects under named keys.
 */
#include "vexmoor/export/full_export_summary.hpp"

namespace vexmoor {

// Every key of a per-file counter record is required; none are optional.
template <>
Parsed<CounterFileRecord> fromJson<CounterFileRecord>(const Json& json) {
  CounterFileRecord record;
  JsonFields fields(json);
  fields.required("source", record.source);
  fields.required("output", record.output);
  fields.required("category", record.category);
  fields.required("confidence", record.confidence);
  fields.required("warnings", record.warnings);
  return fields.result(std::move(record));
}

// The five keys mirror the members that summarizeFullExport sums and copies.
template <>
Parsed<CountersRecord> fromJson<CountersRecord>(const Json& json) {
  CountersRecord record;
  JsonFields fields(json);
  fields.required("attempted", record.attempted);
  fields.required("exported", record.exported);
  fields.required("unsupported", record.unsupported);
  fields.required("failed", record.failed);
  fields.required("files", record.files);
  return fields.result(std::move(record));
}

// The SysEx and raw families write their extra counts into the same object
// as their counters.
template <>
Parsed<FullExportSysex> fromJson<FullExportSysex>(const Json& json) {
  // The counters are parsed first, and a failure returns at once, so the SysEx-only keys are never
  // checked for an object whose counters are bad.
  Parsed<CountersRecord> counters = fromJson<CountersRecord>(json);
  if (!counters) return counters.failure();
  FullExportSysex sysex;
  sysex.counters = std::move(*counters);
  // A second JsonFields over the same object reads the keys that sit beside the counter keys.
  JsonFields fields(json);
  fields.required("readySysExFiles", sysex.readySysExFiles);
  fields.required("embeddedSysExExported", sysex.embeddedSysExExported);
  fields.required("voiceSoundCandidates", sysex.voiceSoundCandidates);
  fields.required("voiceSoundConverted", sysex.voiceSoundConverted);
  fields.required("performanceCandidates", sysex.performanceCandidates);
  fields.required("performanceConverted", sysex.performanceConverted);
  fields.required("systemCandidates", sysex.systemCandidates);
  fields.required("systemConverted", sysex.systemConverted);
  fields.required("unsupportedPreservedAsRaw", sysex.unsupportedPreservedAsRaw);
  return fields.result(std::move(sysex));
}

template <>
Parsed<FullExportRaw> fromJson<FullExportRaw>(const Json& json) {
  // As with SysEx, a counter failure returns before preserved is checked.
  Parsed<CountersRecord> counters = fromJson<CountersRecord>(json);
  if (!counters) return counters.failure();
  FullExportRaw raw;
  raw.counters = std::move(*counters);
  JsonFields fields(json);
  fields.required("preserved", raw.preserved);
  return fields.result(std::move(raw));
}

template <>
Parsed<FullExportDebug> fromJson<FullExportDebug>(const Json& json) {
  FullExportDebug debug;
  JsonFields fields(json);
  fields.required("filesWritten", debug.filesWritten);
  fields.required("candidateCount", debug.candidateCount);
  fields.required("unsupportedReasons", debug.unsupportedReasons);
  return fields.result(std::move(debug));
}

template <>
Parsed<FullExportSummary> fromJson<FullExportSummary>(const Json& json) {
  FullExportSummary summary;
  JsonFields fields(json);
  // The summary itself carries an attempted key, separate from the per-family attempted counts.
  fields.required("attempted", summary.attempted);
  fields.required("status", summary.status);
  fields.required("sourceFilesScanned", summary.sourceFilesScanned);
  fields.required("midi", summary.midi);
  fields.required("sysex", summary.sysex);
  fields.required("voiceSound", summary.voiceSound);
  fields.required("performance", summary.performance);
  fields.required("system", summary.system);
  fields.required("raw", summary.raw);
  fields.required("debug", summary.debug);
  fields.required("warnings", summary.warnings);
  return fields.result(std::move(summary));
}

}  // namespace vexmoor
