#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/song/song_block.hpp"

namespace vexmoor {

// What intake learned of a file's song, for the tree and the reports: only
// files whose song block validated have one.
struct SongFacts {
  std::string container;  // "one-song", "sequencer-all", "all-data", "other"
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

Json toJson(const SongFacts& facts);
template <>
Parsed<SongFacts> fromJson<SongFacts>(const Json& json);

}  // namespace vexmoor
