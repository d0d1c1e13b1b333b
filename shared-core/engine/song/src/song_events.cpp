/*
 * Decodes one frame's event stream byte by byte, moving a tick clock with delta events and
 * collecting notes, controller-type events, tempo values and marks. Decoding stops at a framing
 * byte, at the end of the file, or at an event whose data bytes would run past it. dataBytesAfter
 * gives each lead byte's data length, and those bytes must all have bit 7 clear. The result
 * records why and where decoding stopped and the clock at that point.
 */
#include "song_events.hpp"

#include "song_layout.hpp"

namespace vexmoor::song {

namespace {

// Data bytes that follow each lead byte; -1 for bytes that are no event.
int dataBytesAfter(std::uint8_t lead) {
  if (lead >= 0x80 && lead <= 0x9F) return 0;  // short delta
  if (lead >= 0xA0 && lead <= 0xBF) return 1;  // long delta
  if (lead >= 0xC0 && lead <= 0xCF) return 2;  // short note
  if (lead >= 0xD0 && lead <= 0xDF) return 3;  // long note
  switch (lead) {
    case 0xF3:  // tempo change
    case 0xFA:  // polyphonic pressure
    case 0xFB:  // control change
    case 0xFE:  // pitch bend
      return 2;
    case 0xFC:  // program change
    case 0xFD:  // channel pressure
      return 1;
    case 0xF5:  // measure mark
    case 0xF8:  // no-op
      return 0;
    default:
      return -1;
  }
}

// Returns true when every one of `count` bytes from `first` is below 0x80; a count of 0 gives
// true. The caller has already checked that they lie inside the file.
bool dataBytesClear(ByteView file, std::size_t first, int count) {
  for (int i = 0; i < count; ++i) {
    if (file[first + static_cast<std::size_t>(i)] & 0x80) return false;
  }
  return true;
}

}  // namespace

FrameBody decodeFrameBody(ByteView file, std::size_t begin, std::int64_t startTick) {
  FrameBody body;
  std::int64_t tick = startTick;
  std::size_t p = begin;
  // Every return goes through here: the stopping byte is recorded but not consumed, together with
  // the clock at that moment.
  const auto stopAt = [&](FrameStop stop) {
    body.stop = stop;
    body.stopOffset = p;
    body.endTick = tick;
    return std::move(body);
  };
  while (true) {
    if (p >= file.size()) return stopAt(FrameStop::endOfFile);
    const std::uint8_t lead = file[p];
    if (lead == kFrameEnd) return stopAt(FrameStop::closed);
    if (lead == kFrameStart) return stopAt(FrameStop::nextFrame);
    if (lead == kEndOfData) return stopAt(FrameStop::endOfData);
    const int count = dataBytesAfter(lead);
    if (count < 0) {
      ++body.unknownBytes;
      ++p;
      continue;
    }
    // Compares the bytes left after the lead with the data length; p is below size, so nothing
    // wraps. With size 10, p 8 and count 2, one byte is left and the event is truncated.
    if (file.size() - p - 1 < static_cast<std::size_t>(count)) return stopAt(FrameStop::truncatedEvent);
    if (!dataBytesClear(file, p + 1, count)) {
      ++body.unknownBytes;
      ++p;
      continue;
    }
    const int d1 = count >= 1 ? file[p + 1] : 0;
    const int d2 = count >= 2 ? file[p + 2] : 0;
    const int d3 = count >= 3 ? file[p + 3] : 0;
    if (lead <= 0x9F) {
      // A short delta adds the lead's low five bits: 0x85 adds 5 ticks, 0x80 adds none.
      tick += lead & 0x1F;
    } else if (lead <= 0xBF) {
      // The low five bits form the high 7-bit digit: 0xA1 0x10 adds 1*128+16 = 144 ticks.
      tick += (lead & 0x1F) * 128 + d1;
    } else if (lead <= 0xCF) {
      // The first two data bytes become the event's two values; the length is the low nibble times
      // 4, so 0xC3 gives 12. Notes do not move the clock.
      body.events.push_back({tick, SongEventKind::note, d1, d2, (lead & 0x0F) * 4});
    } else if (lead <= 0xDF) {
      // The first data byte extends the length: 0xD2 0x05 gives (2*128+5)*4 = 1044.
      body.events.push_back({tick, SongEventKind::note, d2, d3, ((lead & 0x0F) * 128 + d1) * 4});
    } else {
      switch (lead) {
        case 0xF3:
          // Two 7-bit bytes with the high one first, kept apart from the events: 0x01 0x10 gives
          // 144.
          body.tempoValues.push_back({tick, d1 * 128 + d2});
          break;
        case 0xFA:
          body.events.push_back({tick, SongEventKind::polyPressure, d1, d2, 0});
          break;
        case 0xFB:
          body.events.push_back({tick, SongEventKind::controlChange, d1, d2, 0});
          break;
        case 0xFC:
          body.events.push_back({tick, SongEventKind::programChange, d1, 0, 0});
          break;
        case 0xFD:
          body.events.push_back({tick, SongEventKind::channelPressure, d1, 0, 0});
          break;
        case 0xFE:  // least significant byte first
          // 0x00 0x40 gives 0x40*128 = 8192.
          body.events.push_back({tick, SongEventKind::pitchBend, d2 * 128 + d1, 0, 0});
          break;
        default:  // F5, F8
          ++body.marks;
          break;
      }
    }
    p += 1 + static_cast<std::size_t>(count);
  }
}

}  // namespace vexmoor::song
