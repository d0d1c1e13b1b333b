#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/song/song_block.hpp"

namespace vexmoor {

// What intake learned of a file's song, for the tree and the reports: only
// files whose song block validated have one.
struct SongFacts {
  SongContainer container = SongContainer::other;
  std::uint64_t blockOffset = 0;
  std::string name;       // trimmed; may be empty
  std::size_t tracks = 0;
  std::size_t notes = 0;
  int bars = 0;
  std::vector<std::string> unverifiedRules;  // rule names, as in "noteLengthUnit"
};

SongFacts songFactsOf(const SongBlockResult& song);

// "decoded", or "decoded, unverified rules used" when the song relied on a
// rule no known sample confirms.
std::string songOutcomeText(const SongFacts& facts);

// "3 tracks, 12 bars".
std::string songSizeText(const SongFacts& facts);

// "1 note", "40 notes".
std::string songNotesText(const SongFacts& facts);

// "\"NAME\", 3 tracks, 12 bars" ("untitled" for a blank name).
std::string songShapeText(const SongFacts& facts);

template <class V, FieldsOf<SongFacts> R>
void fields(V& v, R& r) {
  v.field("container", r.container);
  v.field("blockOffset", r.blockOffset);
  v.field("name", r.name);
  v.field("tracks", r.tracks);
  v.field("notes", r.notes);
  v.field("bars", r.bars);
  v.field("unverifiedRules", r.unverifiedRules);
}

}  // namespace vexmoor
