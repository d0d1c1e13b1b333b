#pragma once

// Test-side bridge to check_midi.py: runs the independent reader on a file or
// on bytes and hands back what it read, for note-for-note comparison.

#include "checker_process.hpp"

namespace vexmoor::testing {

using MidiCheck = CheckerAnswer;

inline MidiCheck checkMidiFile(const std::filesystem::path& file) { return runChecker("check_midi.py", file); }

inline MidiCheck checkMidiBytes(ByteView bytes) { return runCheckerOnBytes("check_midi.py", bytes, ".mid"); }

// One note as the checker prints it.
inline Json checkedNote(long long tick, const char* type, int channel, int note, int velocity) {
  return Json{{"tick", tick}, {"type", type}, {"channel", channel}, {"note", note}, {"velocity", velocity}};
}

// Other events as the checker lists them, keys in its order.
inline Json checkedPolyPressure(long long tick, int channel, int note, int pressure) {
  return Json{{"tick", tick}, {"type", "polyPressure"}, {"channel", channel}, {"note", note}, {"pressure", pressure}};
}
inline Json checkedControl(long long tick, int channel, int controller, int value) {
  return Json{{"tick", tick}, {"type", "controlChange"}, {"channel", channel}, {"controller", controller}, {"value", value}};
}
inline Json checkedProgram(long long tick, int channel, int program) {
  return Json{{"tick", tick}, {"type", "programChange"}, {"channel", channel}, {"program", program}};
}
inline Json checkedChannelPressure(long long tick, int channel, int pressure) {
  return Json{{"tick", tick}, {"type", "channelPressure"}, {"channel", channel}, {"pressure", pressure}};
}
inline Json checkedPitchBend(long long tick, int channel, int value) {
  return Json{{"tick", tick}, {"type", "pitchBend"}, {"channel", channel}, {"value", value}};
}
inline Json checkedTempo(long long tick, int microsecondsPerQuarter) {
  return Json{{"tick", tick}, {"type", "tempo"}, {"microsecondsPerQuarter", microsecondsPerQuarter}};
}
// Every writer here uses 24 clocks per click and 8 thirty-seconds per quarter.
inline Json checkedTimeSignature(long long tick, int numerator, int denominator) {
  return Json{{"tick", tick},           {"type", "timeSignature"}, {"numerator", numerator},
              {"denominator", denominator}, {"clocksPerClick", 24},     {"thirtySecondsPerQuarter", 8}};
}
inline Json checkedTrackName(long long tick, const std::string& text) {
  return Json{{"tick", tick}, {"type", "trackName"}, {"text", text}};
}

}  // namespace vexmoor::testing
