#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "song_events.hpp"
#include "vexmoor/common/bytes.hpp"

// The framing of the track data: linear tracks F0 tt ... F2 in ascending
// order, then the pattern area (frames F0 0F ... F2), then the end byte F1.
// Internal to the song decoder.
namespace vexmoor::song {

struct LinearTrack {
  int number = 1;
  FrameBody body;
};

struct PatternFrame {
  std::size_t start = 0;  // file offset of its F0
  std::size_t end = 0;    // file offset of its F2
  FrameBody body;         // ticks from the pattern's start
};

struct TrackData {
  std::vector<LinearTrack> tracks;
  std::optional<std::size_t> patternArea;  // file offset of the first F0 0F
  std::vector<PatternFrame> patternFrames;
  std::size_t endOfData = 0;      // file offset of F1
  std::size_t betweenFrames = 0;  // bytes outside every frame, skipped
  std::vector<std::string> reasons;  // a framing error; empty when the data holds together
};

// Walks the file from `begin`, the first byte of the track data.
TrackData walkTrackData(ByteView file, std::size_t begin);

}  // namespace vexmoor::song
