#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor {

// One Kxx file a MIDI export converted.
struct KxxExportedFile {
  std::string source;  // the entry's path
  std::string midi;    // "midi/{name}"
  std::string debug;   // "debug/{name}.decode.json"
  std::string confidence;
  std::optional<std::string> parserMode;
  std::optional<std::string> chunkId;
  std::optional<std::size_t> notesDecoded;
  std::optional<std::size_t> tracksDecoded;
  std::optional<int> midiFormat;
  std::vector<std::string> warnings;
};

// One Kxx file a MIDI export could not convert; its raw file stays as it was.
struct KxxFailedFile {
  std::string source;
  std::string status;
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

Json toJson(const KxxExportedFile& file);
Json toJson(const KxxFailedFile& file);
Json toJson(const MidiDecodeSummary& summary);
template <>
Parsed<KxxExportedFile> fromJson<KxxExportedFile>(const Json& json);
template <>
Parsed<KxxFailedFile> fromJson<KxxFailedFile>(const Json& json);
template <>
Parsed<MidiDecodeSummary> fromJson<MidiDecodeSummary>(const Json& json);

}  // namespace vexmoor
