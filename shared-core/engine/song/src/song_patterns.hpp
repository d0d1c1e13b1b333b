#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "song_events.hpp"
#include "song_header.hpp"
#include "song_track_data.hpp"
#include "vexmoor/song/song_block.hpp"

// Patterns: the written entries of the pattern table matched to their frames
// in the pattern area, and the chain unfolded onto the song's timeline.
// Internal to the song decoder.
namespace vexmoor::song {

// The chain can nest repeats; these bound what a hostile one can unfold to.
inline constexpr std::size_t kMaxChainSteps = 100000;
inline constexpr std::size_t kMaxUnfoldedEvents = 1000000;

struct PatternUnfolding {
  std::vector<SongPattern> patterns;
  std::vector<SongPatternPlay> plays;
  std::vector<SongEvent> events;         // every play's events, at song ticks
  std::vector<TempoValue> tempoValues;   // likewise
  std::size_t skippedChainBytes = 0;
  std::size_t openRepeats = 0;           // repeat begins never closed: their sections play once
  bool repeated = false;
  bool freeReference = false;
  bool unconfirmedCode = false;          // a played pattern's time signature
  std::vector<std::string> reasons;      // pointers that frame nothing, an endless chain
};

PatternUnfolding unfoldPatterns(ByteView file, const SongHeader& header, const TrackData& data);

}  // namespace vexmoor::song
