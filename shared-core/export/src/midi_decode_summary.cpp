/*
 * Starts a MIDI decode summary, marked attempted only when at least one Kxx file was found.
 */
#include "vexmoor/export/midi_decode_summary.hpp"

namespace vexmoor {

MidiDecodeSummary freshMidiDecodeSummary(std::size_t kxxFiles) {
  MidiDecodeSummary summary;
  summary.attempted = kxxFiles > 0;
  summary.kxxFilesFound = kxxFiles;
  return summary;
}

}  // namespace vexmoor
