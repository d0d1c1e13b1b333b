#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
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

template <class V, FieldsOf<SongExportedFile> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("midi", r.midi);
  v.field("debug", r.debug);
  v.field("debugText", r.debugText);
  v.field("outcome", r.outcome);
  v.field("song", r.song);
  v.field("reason", r.reason);
}

template <class V, FieldsOf<SongDecodeSummary> R>
void fields(V& v, R& r) {
  v.field("exported", r.exported);
  v.field("unverifiedRulesUsed", r.unverifiedRulesUsed);
  v.field("failed", r.failed);
  v.field("files", r.files);
}

}  // namespace vexmoor
