#include "vexmoor/sequence/midi_writer.hpp"

#include <algorithm>
#include <limits>

namespace vexmoor {

namespace {

enum class DeltaCheck { none, rejectNegative };

std::uint8_t clamped(int value, int high) { return static_cast<std::uint8_t>(std::clamp(value, 0, high)); }

void appendBigEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

void appendTag(Bytes& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// At one tick every note-off goes first, so a zero-length note and a note
// repeated on the same key keep sounding until their own later note-off.
std::vector<MidiNoteEvent> sortedForWriting(std::span<const MidiNoteEvent> events) {
  std::vector<MidiNoteEvent> sorted(events.begin(), events.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const MidiNoteEvent& a, const MidiNoteEvent& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return a.type == MidiNoteType::noteOff && b.type != MidiNoteType::noteOff;
  });
  return sorted;
}

// The body of one track chunk: every event with its own status byte, then
// the end-of-track meta event.
MidiBytesResult trackBody(std::span<const MidiNoteEvent> events, DeltaCheck check) {
  Bytes body;
  std::int64_t previousTick = 0;
  for (const MidiNoteEvent& event : sortedForWriting(events)) {
    const std::int64_t delta = event.tick - previousTick;
    if (check == DeltaCheck::rejectNegative && delta < 0) return {std::nullopt, kUnsortedEventsError};
    MidiBytesResult deltaBytes = encodeVariableLengthQuantity(delta);
    if (!deltaBytes.bytes) return deltaBytes;
    body.insert(body.end(), deltaBytes.bytes->begin(), deltaBytes.bytes->end());
    const std::uint8_t status = event.type == MidiNoteType::noteOn ? 0x90 : 0x80;
    body.push_back(static_cast<std::uint8_t>(status | clamped(event.channel, 15)));
    body.push_back(clamped(event.note, 127));
    body.push_back(clamped(event.velocity, 127));
    previousTick = event.tick;
  }
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  return {std::move(body), {}};
}

Bytes headerChunk(std::uint16_t format, std::uint16_t trackCount, std::uint16_t division) {
  Bytes header;
  appendTag(header, "MThd");
  appendBigEndian(header, 6, 4);
  appendBigEndian(header, format, 2);
  appendBigEndian(header, trackCount, 2);
  appendBigEndian(header, division, 2);
  return header;
}

void appendTrackChunk(Bytes& out, const Bytes& body) {
  appendTag(out, "MTrk");
  appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

MidiBytesResult writeSmfFormat0(std::uint16_t ticksPerQuarter, std::span<const MidiNoteEvent> events) {
  const std::uint16_t division = ticksPerQuarter == 0 ? kDefaultTicksPerQuarter : ticksPerQuarter;
  MidiBytesResult body = trackBody(events, DeltaCheck::rejectNegative);
  if (!body.bytes) return body;
  Bytes file = headerChunk(0, 1, division);
  appendTrackChunk(file, *body.bytes);
  return {std::move(file), {}};
}

MidiBytesResult writeSmfFormat1(std::uint16_t ticksPerQuarter,
                                const std::vector<std::vector<MidiNoteEvent>>& tracks) {
  if (tracks.size() > std::numeric_limits<std::uint16_t>::max()) return {std::nullopt, kTooManyTracksError};
  Bytes file = headerChunk(1, static_cast<std::uint16_t>(tracks.size()), ticksPerQuarter);
  for (const std::vector<MidiNoteEvent>& track : tracks) {
    MidiBytesResult body = trackBody(track, DeltaCheck::none);
    if (!body.bytes) return body;
    appendTrackChunk(file, *body.bytes);
  }
  return {std::move(file), {}};
}

}  // namespace vexmoor
