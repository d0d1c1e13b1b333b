#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/sequence/midi_event.hpp"

// Standard MIDI File writers: ready events in, a complete file out. The note
// writers write only note-on, note-off and end-of-track; the event writer adds
// the channel messages and meta events of MidiEvent.
namespace vexmoor {

enum class MidiNoteType { noteOn, noteOff };

// One note-on or note-off. Channel, note and velocity are clamped when
// written; `tick` is absolute, from the start of its track.
struct MidiNoteEvent {
  std::int64_t tick = 0;
  MidiNoteType type = MidiNoteType::noteOn;
  int channel = 0;
  int note = 0;
  int velocity = 0;
};

// A complete byte array, or the message of the failure that stopped it
// (then there are no bytes: a partial file is never handed out).
struct MidiBytesResult {
  std::optional<Bytes> bytes;
  std::string error;
};

inline constexpr std::uint16_t kDefaultTicksPerQuarter = 96;
inline constexpr std::int64_t kMaxVariableLengthQuantity = 0x0FFFFFFF;

inline constexpr const char* kVariableLengthQuantityError =
    "Variable length quantity must be a non-negative integer.";
inline constexpr const char* kVariableLengthQuantityTooLargeError =
    "Variable length quantity exceeds the Standard MIDI File maximum of 0x0FFFFFFF.";
inline constexpr const char* kUnsortedEventsError = "MIDI events must be sorted by non-decreasing tick.";
inline constexpr const char* kTooManyTracksError = "A Standard MIDI File holds at most 65535 tracks.";

// 7-bit groups, most significant first, bit 7 set on all but the last byte.
// Values above four bytes' worth do not fit a Standard MIDI File and fail.
MidiBytesResult encodeVariableLengthQuantity(std::int64_t value);

// The same bytes appended to `out`; the failure's message, or nullptr.
const char* appendVariableLengthQuantity(Bytes& out, std::int64_t value);

// One track holding every event, in any input order. A division of 0 means 96.
MidiBytesResult writeSmfFormat0(std::uint16_t ticksPerQuarter, std::span<const MidiNoteEvent> events);

// One track chunk per element, in list order; the division is written as given.
MidiBytesResult writeSmfFormat1(std::uint16_t ticksPerQuarter,
                                const std::vector<std::vector<MidiNoteEvent>>& tracks);

// One track chunk per element, in list order, the division written as given.
// Events are sorted by tick only: at one tick they keep the caller's order, so
// the caller decides, for instance, that a zero-length note ends after it starts.
MidiBytesResult writeSmfFormat1Events(std::uint16_t ticksPerQuarter,
                                      const std::vector<std::vector<MidiEvent>>& tracks);

}  // namespace vexmoor
