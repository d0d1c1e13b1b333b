#include "vexmoor/export/midi_decode_summary.hpp"

namespace vexmoor {

MidiDecodeSummary freshMidiDecodeSummary(std::size_t kxxFiles) {
  MidiDecodeSummary summary;
  summary.attempted = kxxFiles > 0;
  summary.kxxFilesFound = kxxFiles;
  return summary;
}

Json toJson(const KxxExportedFile& file) {
  Json json = Json::object();
  json["source"] = file.source;
  json["midi"] = file.midi;
  json["debug"] = file.debug;
  json["confidence"] = file.confidence;
  if (file.parserMode) json["parserMode"] = *file.parserMode;
  if (file.chunkId) json["chunkId"] = *file.chunkId;
  if (file.notesDecoded) json["notesDecoded"] = *file.notesDecoded;
  if (file.tracksDecoded) json["tracksDecoded"] = *file.tracksDecoded;
  if (file.midiFormat) json["midiFormat"] = *file.midiFormat;
  json["warnings"] = file.warnings;
  return json;
}

Json toJson(const KxxFailedFile& file) {
  Json json = Json::object();
  json["source"] = file.source;
  json["status"] = file.status;
  if (file.reason) json["reason"] = *file.reason;
  if (file.debug) json["debug"] = *file.debug;
  return json;
}

Json toJson(const MidiDecodeSummary& summary) {
  Json json = Json::object();
  json["attempted"] = summary.attempted;
  json["kxxFilesFound"] = summary.kxxFilesFound;
  json["successful"] = summary.successful;
  json["failed"] = summary.failed;
  json["lowConfidence"] = summary.lowConfidence;
  Json exported = Json::array();
  for (const KxxExportedFile& file : summary.exportedFiles) exported.push_back(toJson(file));
  json["exportedFiles"] = std::move(exported);
  Json failed = Json::array();
  for (const KxxFailedFile& file : summary.failedFiles) failed.push_back(toJson(file));
  json["failedFiles"] = std::move(failed);
  return json;
}

}  // namespace vexmoor
