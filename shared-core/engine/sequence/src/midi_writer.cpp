/*
 * Builds Standard MIDI Files in memory: format 0 from one list of note events, and format 1 from
 * tracks of note events or of general events. Each track is put in writing order and turned into a
 * body of delta times and messages closed by end-of-track. That body is appended as an MTrk chunk
 * after the MThd header. Any encoder failure comes back as a message with no bytes, and whatever
 * was built so far is dropped.
 */
#include "vexmoor/sequence/midi_writer.hpp"

#include <algorithm>
#include <limits>

namespace vexmoor {

namespace {

// With none, a negative delta still fails, but in the length encoder and with its message rather
// than the unsorted-events one.
enum class DeltaCheck { none, rejectNegative };

// The largest value the three data bytes of a tempo meta event can hold.
constexpr int kMaxTempo = 0xFFFFFF;

// Clamps into 0..high before narrowing, so 200 with a high of 127 gives 127 and -5 gives 0.
std::uint8_t clamped(int value, int high) { return static_cast<std::uint8_t>(std::clamp(value, 0, high)); }

// Most significant byte first: 500000 with a byteCount of 3 gives 07 A1 20.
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
std::vector<MidiEvent> sortedForWriting(std::span<const MidiNoteEvent> events) {
  std::vector<MidiNoteEvent> sorted(events.begin(), events.end());
  // The stable sort keeps the input order among note-ons at one tick and among note-offs at one
  // tick.
  std::stable_sort(sorted.begin(), sorted.end(), [](const MidiNoteEvent& a, const MidiNoteEvent& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return a.type == MidiNoteType::noteOff && b.type != MidiNoteType::noteOff;
  });
  std::vector<MidiEvent> written;
  written.reserve(sorted.size());
  for (const MidiNoteEvent& event : sorted) {
    written.push_back(event.type == MidiNoteType::noteOn
                          ? midiNoteOn(event.tick, event.channel, event.note, event.velocity)
                          : midiNoteOff(event.tick, event.channel, event.note, event.velocity));
  }
  return written;
}

std::vector<MidiEvent> sortedByTick(std::span<const MidiEvent> events) {
  std::vector<MidiEvent> sorted(events.begin(), events.end());
  // Only the tick is compared, so events at one tick keep the order they arrived in.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  return sorted;
}

void appendChannelMessage(Bytes& out, std::uint8_t status, const MidiEvent& event, int dataBytes) {
  // The status nibble carries the channel clamped to 0..15; the second data byte is written only
  // for two-byte messages.
  out.push_back(static_cast<std::uint8_t>(status | clamped(event.channel, 15)));
  out.push_back(clamped(event.first, 127));
  if (dataBytes == 2) out.push_back(clamped(event.second, 127));
}

// 0 for a denominator of 1, 3 for 8; a value that is no power of two gives
// the exponent of the next lower one.
std::uint8_t denominatorExponent(int denominator) {
  // Grows while the next power of two still fits, so 6 gives 2 and a denominator of 0 or less
  // gives 0; the cap at 30 keeps the shift within an int.
  std::uint8_t exponent = 0;
  while (exponent < 30 && (1 << (exponent + 1)) <= denominator) ++exponent;
  return exponent;
}

// Nothing, or the encoder's message for a length it cannot write.
const char* appendMeta(Bytes& out, std::uint8_t type, const Bytes& data) {
  // Layout: 0xFF, the meta type, the data length as a variable-length quantity, then the data.
  out.insert(out.end(), {0xFF, type});
  if (const char* error = appendVariableLengthQuantity(out, static_cast<std::int64_t>(data.size()))) return error;
  out.insert(out.end(), data.begin(), data.end());
  return nullptr;
}

// The message of one event, without its delta; nothing, or the failure.
const char* appendEvent(Bytes& out, const MidiEvent& event) {
  switch (event.kind) {
    case MidiEventKind::noteOn:
      appendChannelMessage(out, 0x90, event, 2);
      break;
    case MidiEventKind::noteOff:
      appendChannelMessage(out, 0x80, event, 2);
      break;
    case MidiEventKind::polyPressure:
      appendChannelMessage(out, 0xA0, event, 2);
      break;
    case MidiEventKind::controlChange:
      appendChannelMessage(out, 0xB0, event, 2);
      break;
    case MidiEventKind::programChange:
      appendChannelMessage(out, 0xC0, event, 1);
      break;
    case MidiEventKind::channelPressure:
      appendChannelMessage(out, 0xD0, event, 1);
      break;
    case MidiEventKind::pitchBend: {
      // The 14-bit value goes out low seven bits first: 8192 gives 0x00 then 0x40.
      const int value = std::clamp(event.first, 0, 0x3FFF);
      out.push_back(static_cast<std::uint8_t>(0xE0 | clamped(event.channel, 15)));
      out.push_back(static_cast<std::uint8_t>(value & 0x7F));
      out.push_back(static_cast<std::uint8_t>(value >> 7));
      break;
    }
    case MidiEventKind::tempo: {
      Bytes data;
      // Clamped to at least 1 and at most kMaxTempo, then written as three big-endian bytes.
      appendBigEndian(data, static_cast<std::uint32_t>(std::clamp(event.first, 1, kMaxTempo)), 3);
      return appendMeta(out, 0x51, data);
    }
    case MidiEventKind::timeSignature:
      // 24 MIDI clocks per metronome click, 8 thirty-seconds per quarter.
      return appendMeta(out, 0x58, {clamped(event.first, 255), denominatorExponent(event.second), 24, 8});
    case MidiEventKind::trackName:
      return appendMeta(out, 0x03, Bytes(event.text.begin(), event.text.end()));
  }
  // Channel messages cannot fail, so they reach this point with no error.
  return nullptr;
}

// The body of one track chunk from events already in writing order: every
// event with its own status byte, then the end-of-track meta event.
MidiBytesResult trackBody(const std::vector<MidiEvent>& sorted, DeltaCheck check) {
  Bytes body;
  // Deltas count from tick 0, so ticks 0, 96, 96 give deltas 0, 96, 0.
  std::int64_t previousTick = 0;
  for (const MidiEvent& event : sorted) {
    const std::int64_t delta = event.tick - previousTick;
    // Only format 0 asks for this check, which gives the unsorted-events message instead of the
    // encoder's.
    if (check == DeltaCheck::rejectNegative && delta < 0) return {std::nullopt, kUnsortedEventsError};
    if (const char* error = appendVariableLengthQuantity(body, delta)) return {std::nullopt, error};
    if (const char* error = appendEvent(body, event)) return {std::nullopt, error};
    previousTick = event.tick;
  }
  // End-of-track at a delta of 0, right after the last event.
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  return {std::move(body), {}};
}

// The header's length field is always 6: format, track count and division, two big-endian bytes
// each.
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

template <typename Event, typename Sort>
MidiBytesResult writeFormat1(std::uint16_t ticksPerQuarter, const std::vector<std::vector<Event>>& tracks,
                             Sort sort) {
  // The track count field has 16 bits, so more tracks fail before anything is written; unlike
  // format 0, a ticksPerQuarter of 0 is written as it is.
  if (tracks.size() > std::numeric_limits<std::uint16_t>::max()) return {std::nullopt, kTooManyTracksError};
  Bytes file = headerChunk(1, static_cast<std::uint16_t>(tracks.size()), ticksPerQuarter);
  for (const std::vector<Event>& track : tracks) {
    MidiBytesResult body = trackBody(sort(track), DeltaCheck::none);
    // The first failing track ends the write and its result, with the message, is returned.
    if (!body.bytes) return body;
    appendTrackChunk(file, *body.bytes);
  }
  return {std::move(file), {}};
}

}  // namespace

MidiBytesResult writeSmfFormat0(std::uint16_t ticksPerQuarter, std::span<const MidiNoteEvent> events) {
  // A resolution of 0 is replaced by kDefaultTicksPerQuarter.
  const std::uint16_t division = ticksPerQuarter == 0 ? kDefaultTicksPerQuarter : ticksPerQuarter;
  // After the sort, only a negative tick on the first event can give a negative delta, reported as
  // unsorted events.
  MidiBytesResult body = trackBody(sortedForWriting(events), DeltaCheck::rejectNegative);
  if (!body.bytes) return body;
  Bytes file = headerChunk(0, 1, division);
  appendTrackChunk(file, *body.bytes);
  return {std::move(file), {}};
}

MidiBytesResult writeSmfFormat1(std::uint16_t ticksPerQuarter,
                                const std::vector<std::vector<MidiNoteEvent>>& tracks) {
  return writeFormat1(ticksPerQuarter, tracks,
                      [](const std::vector<MidiNoteEvent>& track) { return sortedForWriting(track); });
}

MidiBytesResult writeSmfFormat1Events(std::uint16_t ticksPerQuarter,
                                      const std::vector<std::vector<MidiEvent>>& tracks) {
  // General events are ordered by tick alone, so the caller decides the order within a tick.
  return writeFormat1(ticksPerQuarter, tracks, [](const std::vector<MidiEvent>& track) { return sortedByTick(track); });
}

}  // namespace vexmoor
