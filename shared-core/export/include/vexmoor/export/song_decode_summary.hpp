#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/intake/song_facts.hpp"

namespace vexmoor {

// One song file a MIDI export read with the song-block decoder.
struct SongExportedFile {
  std::string source;               // the entry's path
  std::optional<std::string> midi;  // "midi/{name}"; absent when no MIDI file could be written
  std::string debug;                // "debug/{name}.decode.json"
  std::string debugText;            // "debug/{name}.decode.txt"
  std::string outcome;              // songOutcomeText, or "failed" when no MIDI file was written
  SongFacts song;
  std::optional<std::string> reason;  // why no MIDI file was written
};

// The song part of a MIDI export, present only when a song file was decoded.
struct SongDecodeSummary {
  std::size_t exported = 0;             // songs written as MIDI
  std::size_t unverifiedRulesUsed = 0;  // of those, songs that relied on an unverified rule
  std::size_t failed = 0;               // songs whose MIDI file could not be written
  std::vector<SongExportedFile> files;
};

Json toJson(const SongExportedFile& file);
Json toJson(const SongDecodeSummary& summary);
template <>
Parsed<SongExportedFile> fromJson<SongExportedFile>(const Json& json);
template <>
Parsed<SongDecodeSummary> fromJson<SongDecodeSummary>(const Json& json);

}  // namespace vexmoor
