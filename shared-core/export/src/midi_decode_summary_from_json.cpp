/*
 * Reads Kxx decode results back from JSON through JsonFields: one record per exported or failed
 * file, and the summary holding both lists with their counts.
 */
#include "vexmoor/export/midi_decode_summary.hpp"

namespace vexmoor {

template <>
Parsed<KxxExportedFile> fromJson<KxxExportedFile>(const Json& json) {
  KxxExportedFile file;
  JsonFields fields(json);
  fields.required("source", file.source);
  fields.required("midi", file.midi);
  fields.required("debug", file.debug);
  fields.required("confidence", file.confidence);
  // The five decoder details are read as optional, so an exported-file record without them still
  // parses; warnings stays required.
  fields.optional("parserMode", file.parserMode);
  fields.optional("chunkId", file.chunkId);
  fields.optional("notesDecoded", file.notesDecoded);
  fields.optional("tracksDecoded", file.tracksDecoded);
  fields.optional("midiFormat", file.midiFormat);
  fields.required("warnings", file.warnings);
  return fields.result(std::move(file));
}

template <>
Parsed<KxxFailedFile> fromJson<KxxFailedFile>(const Json& json) {
  KxxFailedFile file;
  JsonFields fields(json);
  fields.required("source", file.source);
  fields.required("status", file.status);
  // A failed-file record needs only source and status; reason and debug may be absent.
  fields.optional("reason", file.reason);
  fields.optional("debug", file.debug);
  return fields.result(std::move(file));
}

template <>
Parsed<MidiDecodeSummary> fromJson<MidiDecodeSummary>(const Json& json) {
  MidiDecodeSummary summary;
  JsonFields fields(json);
  // Every summary key is required, including both file lists.
  fields.required("attempted", summary.attempted);
  fields.required("kxxFilesFound", summary.kxxFilesFound);
  fields.required("successful", summary.successful);
  fields.required("failed", summary.failed);
  fields.required("lowConfidence", summary.lowConfidence);
  fields.required("exportedFiles", summary.exportedFiles);
  fields.required("failedFiles", summary.failedFiles);
  return fields.result(std::move(summary));
}

}  // namespace vexmoor
