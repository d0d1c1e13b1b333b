#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "song_layout.hpp"
#include "vexmoor/common/bytes.hpp"

// The fixed part of a song block, before its track data. Internal to the
// song decoder.
namespace vexmoor::song {

struct PatternEntry {
  int number = 1;
  std::uint8_t code = 0x1C;
  int bars = 0;
  PatternPointer start;
  PatternPointer end;
};

struct SongHeader {
  std::uint8_t tempo = 0;
  std::array<std::uint8_t, kNameLength> name{};
  unsigned trackBits = 0;  // bit i set: track i + 1 is used
  std::array<int, kTrackCount> channels{};
  ByteView barCodes;  // one time-signature code per bar
  PatternPointer patternAreaLength;
  std::vector<PatternEntry> writtenPatterns;
  ByteView chain;  // up to, not including, its end byte
};

struct HeaderRead {
  SongHeader header;
  std::vector<std::string> reasons;  // fields out of range; empty when all are usable
};

// `block` runs from the magic to the end of the file and holds at least the
// whole header (kTrackDataOffset bytes).
HeaderRead readSongHeader(ByteView block);

}  // namespace vexmoor::song
