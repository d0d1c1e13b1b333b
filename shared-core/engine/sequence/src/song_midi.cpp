/*
 * Turns a decoded song into the event tracks of a format 1 MIDI file. A conductor track with the
 * name, time signatures and tempos comes first, then one track per song track on its own channel.
 * Each note is split into a note-on and a note-off placed by its length. writeSongMidi refuses a
 * song that is not decoded and writes at kDefaultTicksPerQuarter.
 */
#include "vexmoor/sequence/song_midi.hpp"

#include <algorithm>

namespace vexmoor {

namespace {

std::vector<MidiEvent> conductorTrack(const SongBlockResult& song) {
  std::vector<MidiEvent> events;
  if (!song.name.empty()) events.push_back(midiTrackName(0, song.name));
  for (const SongTimeSignature& signature : song.timeSignatures) {
    events.push_back(midiTimeSignature(signature.tick, signature.numerator, signature.denominator));
  }
  events.push_back(midiTempo(0, song.tempo.microsecondsPerQuarter));
  for (const SongTempoChange& change : song.tempoChanges) {
    events.push_back(midiTempo(change.tick, change.microsecondsPerQuarter));
  }
  // The stable sort keeps insertion order at one tick, so at tick 0 the name comes before the
  // bar-1 time signature, and that before the first tempo.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  return events;
}

// Writing order within a tick: note-offs of notes begun earlier, then the
// track's events in stream order, a zero-length note's off right after its on.
struct Placed {
  std::int64_t tick = 0;
  int rank = 1;  // 0 for the end of a note begun earlier
  // Position in the order entries were built, which breaks every remaining tie.
  std::size_t sequence = 0;
  MidiEvent event;
};

MidiEvent channelEvent(const SongEvent& event, int channel) {
  switch (event.kind) {
    case SongEventKind::note:
      // A velocity of 0 would end the note it starts.
      return midiNoteOn(event.tick, channel, event.first, std::max(1, event.second));
    case SongEventKind::polyPressure:
      return midiPolyPressure(event.tick, channel, event.first, event.second);
    case SongEventKind::controlChange:
      return midiControlChange(event.tick, channel, event.first, event.second);
    case SongEventKind::programChange:
      return midiProgramChange(event.tick, channel, event.first);
    case SongEventKind::channelPressure:
      return midiChannelPressure(event.tick, channel, event.first);
    case SongEventKind::pitchBend:
      return midiPitchBend(event.tick, channel, event.first);
  }
  // A kind outside the switch becomes a program change.
  return midiProgramChange(event.tick, channel, event.first);
}

std::vector<MidiEvent> songTrack(const SongTrack& track) {
  std::vector<Placed> placed;
  // Each note adds two entries, every other event one.
  placed.reserve(track.events.size() * 2);
  std::size_t sequence = 0;
  for (const SongEvent& event : track.events) {
    placed.push_back({event.tick, 1, sequence++, channelEvent(event, track.channel)});
    if (event.kind != SongEventKind::note) continue;
    const std::int64_t end = event.tick + event.length;
    // A note of length 96 at tick 0 ends at 96 with rank 0, so its off comes before a new note-on
    // on the same key at 96. A zero-length note keeps rank 1, and its off, next in sequence,
    // follows its on. Note-offs carry velocity 0.
    placed.push_back({end, event.length > 0 ? 0 : 1, sequence++, midiNoteOff(end, track.channel, event.first, 0)});
  }
  // Sequence numbers are unique, so the order is total and a plain sort is enough.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.sequence < b.sequence;
  });
  std::vector<MidiEvent> events;
  events.reserve(placed.size());
  for (Placed& p : placed) events.push_back(std::move(p.event));
  return events;
}

}  // namespace

std::vector<std::vector<MidiEvent>> songMidiTracks(const SongBlockResult& song) {
  // The conductor track is always index 0.
  std::vector<std::vector<MidiEvent>> tracks{conductorTrack(song)};
  for (const SongTrack& track : song.tracks) tracks.push_back(songTrack(track));
  return tracks;
}

MidiBytesResult writeSongMidi(const SongBlockResult& song) {
  if (song.status != SongBlockStatus::decoded) return {std::nullopt, kSongNotDecodedError};
  return writeSmfFormat1Events(kDefaultTicksPerQuarter, songMidiTracks(song));
}

}  // namespace vexmoor
