#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/sequence/kxx_export.hpp"

namespace vexmoor {

// One Kxx file a MIDI export converted.
struct KxxExportedFile {
  std::string source;  // the entry's path
  std::string midi;    // "midi/{name}"
  std::string debug;   // "debug/{name}.decode.json"
  KxxConfidence confidence = KxxConfidence::low;
  std::optional<KxxDecodeMode> parserMode;
  std::optional<std::string> chunkId;
  std::optional<std::size_t> notesDecoded;
  std::optional<std::size_t> tracksDecoded;
  std::optional<int> midiFormat;
  std::vector<std::string> warnings;
};

// One Kxx file a MIDI export could not convert; its raw file stays as it was.
struct KxxFailedFile {
  std::string source;
  KxxExportStatus status = KxxExportStatus::failed;  // never success
  std::optional<std::string> reason;
  std::optional<std::string> debug;
};

// The Kxx part of a MIDI export, also shown by the report.
struct MidiDecodeSummary {
  bool attempted = false;
  std::size_t kxxFilesFound = 0;
  std::size_t successful = 0;
  std::size_t failed = 0;
  std::size_t lowConfidence = 0;
  std::vector<KxxExportedFile> exportedFiles;
  std::vector<KxxFailedFile> failedFiles;
};

// The summary before any file is tried: n files found, attempted when n > 0.
MidiDecodeSummary freshMidiDecodeSummary(std::size_t kxxFiles);

template <class V, FieldsOf<KxxExportedFile> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("midi", r.midi);
  v.field("debug", r.debug);
  v.field("confidence", r.confidence);
  v.field("parserMode", r.parserMode);
  v.field("chunkId", r.chunkId);
  v.field("notesDecoded", r.notesDecoded);
  v.field("tracksDecoded", r.tracksDecoded);
  v.field("midiFormat", r.midiFormat);
  v.field("warnings", r.warnings);
}

template <class V, FieldsOf<KxxFailedFile> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("status", r.status);
  v.field("reason", r.reason);
  v.field("debug", r.debug);
}

template <class V, FieldsOf<MidiDecodeSummary> R>
void fields(V& v, R& r) {
  v.field("attempted", r.attempted);
  v.field("kxxFilesFound", r.kxxFilesFound);
  v.field("successful", r.successful);
  v.field("failed", r.failed);
  v.field("lowConfidence", r.lowConfidence);
  v.field("exportedFiles", r.exportedFiles);
  v.field("failedFiles", r.failedFiles);
}

}  // namespace vexmoor
