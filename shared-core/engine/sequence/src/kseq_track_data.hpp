/*
 * Holds the result types of the KSEQ track-data parser and the fixed file offsets of the marker,
 * channel map and track data. readChannelMap fills the map that parseTrackData then uses to give
 * each track its channel.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexmoor/common/bytes.hpp"

// The event grammar of KSEQ track data, internal to the converter.
namespace vexmoor::kseq {

inline constexpr std::size_t kMarkerLength = 10;
inline constexpr std::size_t kChannelMapOffset = 0x42C;
inline constexpr std::size_t kTrackDataOffset = 0x1000;

// For tracks 1..16, the 1-based MIDI channel.
using ChannelMap = std::array<int, 16>;

struct TrackStart {
  int track = 1;
  int channel = 0;
};

struct TrackEnd {
  std::size_t offset = 0;
};

struct Delta {
  std::int64_t ticks = 0;
};

struct Note {
  std::int64_t tick = 0;
  int track = 1;
  int channel = 0;
  int note = 0;
  int velocity = 0;
  std::int64_t durationTicks = 0;
  std::int64_t noteOffTick = 0;
};

struct UnsupportedByte {
  std::size_t offset = 0;
  std::uint8_t byte = 0;
};

struct ParsedTrackData {
  std::vector<TrackStart> trackStarts;
  std::vector<TrackEnd> trackEnds;
  std::vector<Delta> deltas;
  std::vector<Note> notes;
  std::vector<UnsupportedByte> unsupportedBytes;

  // True only when no byte produced anything: a single unsupported byte already makes the result
  // non-empty.
  bool empty() const {
    return trackStarts.empty() && trackEnds.empty() && deltas.empty() && notes.empty() &&
           unsupportedBytes.empty();
  }
};

ChannelMap readChannelMap(ByteView fileBytes);

ParsedTrackData parseTrackData(ByteView trackData, const ChannelMap& channelMap);

}  // namespace vexmoor::kseq
