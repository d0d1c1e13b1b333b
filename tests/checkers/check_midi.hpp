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

}  // namespace vexmoor::testing
