#pragma once

#include <vector>

#include "vexmoor/sequence/midi_event.hpp"
#include "vexmoor/sequence/midi_writer.hpp"
#include "vexmoor/song/song_block.hpp"

// A decoded song as a Standard MIDI File, format 1 at 96 ticks per quarter.
namespace vexmoor {

inline constexpr const char* kSongNotDecodedError = "The song block did not decode; there is nothing to write.";

// Track 0 is the conductor: the song name, every time-signature change of
// the bar table and every tempo. Then one track per song track, ascending, on
// the track's channel, notes ended by their own lengths. Within a tick the
// events keep the song's order, except that notes begun earlier end first.
std::vector<std::vector<MidiEvent>> songMidiTracks(const SongBlockResult& song);

MidiBytesResult writeSongMidi(const SongBlockResult& song);

}  // namespace vexmoor
