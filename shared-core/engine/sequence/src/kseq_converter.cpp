/*
 * Converts a KSEQ file into a format 0 Standard MIDI File at 96 ticks per quarter. The file must
 * start with a known marker. The channel map is read from the file and the track data is parsed
 * from a fixed offset. Each parsed note becomes a note-on and note-off pair for writeSmfFormat0. A
 * file with even one unsupported byte is rejected whole rather than converted in part.
 */
#include "vexmoor/sequence/kseq_converter.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kseq_track_data.hpp"
#include "vexmoor/sequence/midi_writer.hpp"

namespace vexmoor {

namespace {

bool hasKnownMarker(ByteView fileBytes) {
  // A file shorter than the marker cannot hold one; the view below reads exactly the marker length
  // from byte 0.
  if (fileBytes.size() < kseq::kMarkerLength) return false;
  const std::string_view marker(reinterpret_cast<const char*>(fileBytes.data()), kseq::kMarkerLength);
  return marker == "SY1_SEQALL" || marker == "COM-KSEQSY";
}

KseqConversionResult unsupported(std::string reason) {
  return {KseqStatus::unsupported, std::move(reason), std::nullopt};
}

std::vector<MidiNoteEvent> midiEventsFor(const std::vector<kseq::Note>& notes) {
  std::vector<MidiNoteEvent> events;
  events.reserve(notes.size() * 2);
  for (const kseq::Note& note : notes) {
    events.push_back({note.tick, MidiNoteType::noteOn, note.channel, note.note, note.velocity});
    // Note-offs get velocity 0 at the note's precomputed end tick; writeSmfFormat0 accepts events
    // in any order, so the pairs need no sorting here.
    events.push_back({note.noteOffTick, MidiNoteType::noteOff, note.channel, note.note, 0});
  }
  return events;
}

}  // namespace

KseqConversionResult convertKseqCandidate(ByteView fileBytes) {
  if (!hasKnownMarker(fileBytes)) return unsupported("No known KSEQ marker candidate found.");
  const kseq::ChannelMap channelMap = kseq::readChannelMap(fileBytes);
  // A file ending at or before the track-data offset parses an empty view, which yields the "no
  // track events" result below.
  const ByteView trackData = fileBytes.size() > kseq::kTrackDataOffset
                                 ? fileBytes.subspan(kseq::kTrackDataOffset)
                                 : ByteView();
  const kseq::ParsedTrackData parsed = kseq::parseTrackData(trackData, channelMap);
  if (parsed.empty()) {
    return unsupported("No KSEQ track events found at the expected Phase 4 track-data offset.");
  }
  // Checked before notes: a file with notes and any unsupported byte is still unsupported, and the
  // message gives the count.
  if (!parsed.unsupportedBytes.empty()) {
    return unsupported(std::to_string(parsed.unsupportedBytes.size()) +
                       " unsupported event byte(s) encountered in the Phase 4 subset parser.");
  }
  if (parsed.notes.empty()) return unsupported("No note events were found to convert.");
  MidiBytesResult midi = writeSmfFormat0(kDefaultTicksPerQuarter, midiEventsFor(parsed.notes));
  if (!midi.bytes) return {KseqStatus::failure, std::move(midi.error), std::nullopt};
  return {KseqStatus::success, std::nullopt, std::move(midi.bytes)};
}

}  // namespace vexmoor
