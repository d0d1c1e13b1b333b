/*
 * Summarises the tracks of a decode attempt and writes it as a Standard MIDI File.
 * computeTrackStats tallies notes and controllers per track in ascending track order. buildKxxMidi
 * uses that list to choose format 0 for at most one track, or format 1 with one note track per
 * listed track.
 */
#include <algorithm>
#include <map>
#include <optional>

#include "vexmoor/sequence/kxx_export.hpp"

namespace vexmoor {

namespace {

bool isControllerKind(KxxEventKind kind) {
  return kind == KxxEventKind::controlChange || kind == KxxEventKind::programChange ||
         kind == KxxEventKind::pitchBend || kind == KxxEventKind::aftertouch;
}

TrackRole suspectedRole(int track, std::size_t notes, double averageNote) {
  // Drums is tested first, so track 1 with more than 8 notes is drums whatever its pitch.
  if (track == 1 && notes > 8) return TrackRole::drums;
  if (averageNote >= 28 && averageNote <= 52 && notes > 4) return TrackRole::bass;
  return TrackRole::unknown;
}

}  // namespace

std::vector<TrackStat> computeTrackStats(const DecodeAttempt& attempt) {
  struct Tally {
    std::optional<int> firstNoteChannel;
    std::size_t notes = 0;
    std::size_t controllers = 0;
    double noteSum = 0;
  };
  std::map<int, Tally> tallies;  // ascending track order
  for (const KxxEvent& item : attempt.events) {
    // Events with no track, such as deltas and unknown bytes, are skipped; a track with only
    // track-start and track-end events is dropped below.
    if (!item.track) continue;
    Tally& tally = tallies[*item.track];
    if (item.kind == KxxEventKind::note) {
      if (!tally.firstNoteChannel) tally.firstNoteChannel = *item.channel;
      ++tally.notes;
      tally.noteSum += *item.note;
    } else if (isControllerKind(item.kind)) {
      ++tally.controllers;
    }
  }
  std::vector<TrackStat> stats;
  for (const auto& [track, tally] : tallies) {
    if (tally.notes == 0 && tally.controllers == 0) continue;
    const double average = tally.noteSum / static_cast<double>(std::max<std::size_t>(1, tally.notes));
    // The channel falls back to track minus one, never below 0; the unknown count is the whole
    // attempt's, repeated on every track.
    stats.push_back({track, tally.firstNoteChannel.value_or(std::max(0, track - 1)), tally.notes, tally.controllers,
                     attempt.unknownEvents.size(), suspectedRole(track, tally.notes, average)});
  }
  return stats;
}

KxxMidiBuildResult buildKxxMidi(const DecodeAttempt& attempt) {
  KxxMidiBuild build;
  build.trackStats = computeTrackStats(attempt);
  MidiBytesResult written;
  // With no tracks this still writes format 0, from an empty event list.
  if (build.trackStats.size() <= 1) {
    build.format = 0;
    written = writeSmfFormat0(kDefaultTicksPerQuarter, attempt.midiEvents);
  } else {
    build.format = 1;
    std::map<int, std::vector<MidiNoteEvent>> notesByTrack;
    for (const KxxEvent& item : attempt.events) {
      if (item.kind != KxxEventKind::note) continue;
      std::vector<MidiNoteEvent>& events = notesByTrack[*item.track];
      events.push_back({item.tick, MidiNoteType::noteOn, *item.channel, *item.note, std::max(1, item.velocity)});
      events.push_back({item.noteOffTick, MidiNoteType::noteOff, *item.channel, *item.note, 0});
    }
    std::vector<std::vector<MidiNoteEvent>> tracks;
    // A controller-only track gets an empty note list, so the track count matches trackStats.
    for (const TrackStat& stat : build.trackStats) tracks.push_back(notesByTrack[stat.track]);
    written = writeSmfFormat1(kDefaultTicksPerQuarter, tracks);
  }
  if (!written.bytes) return {std::nullopt, written.error};
  build.bytes = std::move(*written.bytes);
  return {std::move(build), {}};
}

}  // namespace vexmoor
