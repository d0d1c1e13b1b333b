#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/song/song_block.hpp"

// The events between a frame's header (F0 tt) and its end (F2), shared by
// linear tracks and patterns. Internal to the song decoder.
namespace vexmoor::song {

enum class FrameStop {
  closed,          // F2
  nextFrame,       // F0 before the F2
  endOfData,       // F1 before the F2
  endOfFile,       // the file ended before the F2
  truncatedEvent,  // an event's data bytes run past the end of the file
};

struct TempoValue {
  std::int64_t tick = 0;
  int value = 0;
};

struct FrameBody {
  std::vector<SongEvent> events;
  std::vector<TempoValue> tempoValues;
  std::size_t unknownBytes = 0;
  std::size_t marks = 0;
  std::int64_t endTick = 0;  // time after the last delta, trailing ones included
  FrameStop stop = FrameStop::closed;
  std::size_t stopOffset = 0;  // the byte that stopped decoding
};

// Decodes from `begin` (just after F0 tt) with the clock at `startTick`.
// A lead byte whose data bytes are not all below 0x80 is unknown: it alone
// is skipped, and decoding goes on at the next byte.
FrameBody decodeFrameBody(ByteView file, std::size_t begin, std::int64_t startTick);

}  // namespace vexmoor::song
