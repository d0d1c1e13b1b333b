#pragma once

#include <cstdint>
#include <string>

// Any event a decoded song puts into a Standard MIDI File: channel messages
// and the few meta events a song needs. Written by writeSmfFormat1Events.
namespace vexmoor {

enum class MidiEventKind {
  noteOn,
  noteOff,
  polyPressure,
  controlChange,
  programChange,
  channelPressure,
  pitchBend,
  tempo,          // meta: microseconds per quarter note
  timeSignature,  // meta
  trackName,      // meta
};

// What `first` and `second` hold depends on the kind:
//   noteOn, noteOff   note, velocity
//   polyPressure      note, pressure
//   controlChange     controller, value
//   programChange     program
//   channelPressure   pressure
//   pitchBend         14-bit value, 8192 is the centre
//   tempo             microseconds per quarter note
//   timeSignature     numerator, denominator (a power of two)
//   trackName         the name is in `text`
// Values are clamped to what the message can carry when written.
struct MidiEvent {
  std::int64_t tick = 0;
  MidiEventKind kind = MidiEventKind::noteOn;
  int channel = 0;  // 0-based; channel messages only
  int first = 0;
  int second = 0;
  std::string text;
};

inline MidiEvent midiNoteOn(std::int64_t tick, int channel, int note, int velocity) {
  return {tick, MidiEventKind::noteOn, channel, note, velocity, {}};
}
inline MidiEvent midiNoteOff(std::int64_t tick, int channel, int note, int velocity) {
  return {tick, MidiEventKind::noteOff, channel, note, velocity, {}};
}
inline MidiEvent midiPolyPressure(std::int64_t tick, int channel, int note, int pressure) {
  return {tick, MidiEventKind::polyPressure, channel, note, pressure, {}};
}
inline MidiEvent midiControlChange(std::int64_t tick, int channel, int controller, int value) {
  return {tick, MidiEventKind::controlChange, channel, controller, value, {}};
}
inline MidiEvent midiProgramChange(std::int64_t tick, int channel, int program) {
  return {tick, MidiEventKind::programChange, channel, program, 0, {}};
}
inline MidiEvent midiChannelPressure(std::int64_t tick, int channel, int pressure) {
  return {tick, MidiEventKind::channelPressure, channel, pressure, 0, {}};
}
inline MidiEvent midiPitchBend(std::int64_t tick, int channel, int value) {
  return {tick, MidiEventKind::pitchBend, channel, value, 0, {}};
}
inline MidiEvent midiTempo(std::int64_t tick, int microsecondsPerQuarter) {
  return {tick, MidiEventKind::tempo, 0, microsecondsPerQuarter, 0, {}};
}
inline MidiEvent midiTimeSignature(std::int64_t tick, int numerator, int denominator) {
  return {tick, MidiEventKind::timeSignature, 0, numerator, denominator, {}};
}
inline MidiEvent midiTrackName(std::int64_t tick, std::string name) {
  return {tick, MidiEventKind::trackName, 0, 0, 0, std::move(name)};
}

}  // namespace vexmoor
