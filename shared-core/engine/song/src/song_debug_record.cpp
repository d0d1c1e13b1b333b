/*
 * Renders a decoded song block result in two forms, a JSON record and a text report with one fact
 * per line. Both begin with the decoder, status, reasons and container. They add the block offset
 * once a block was found, and the song details only when it decoded. Per-track event counts are
 * recomputed from each track's events by one helper, which feeds the JSON track records, the text
 * track lines and the song-wide note total. Status and unverified-rule values become fixed names
 * through two switch functions that both renderings call.
 */
#include "vexmoor/song/song_debug_record.hpp"

#include "song_reason_text.hpp"
#include "vexmoor/common/json_text.hpp"

namespace vexmoor {

namespace {

// One tally per event kind, filled by countEvents in a single pass over a track's events.
struct EventCounts {
  std::size_t notes = 0;
  std::size_t controlChanges = 0;
  std::size_t programChanges = 0;
  std::size_t polyPressure = 0;
  std::size_t channelPressure = 0;
  std::size_t pitchBends = 0;
};

// Each event adds one to the counter for its kind, so an empty track gives all zeros; a kind value
// outside the listed cases adds nothing.
EventCounts countEvents(const SongTrack& track) {
  EventCounts counts;
  for (const SongEvent& event : track.events) {
    switch (event.kind) {
      case SongEventKind::note:
        ++counts.notes;
        break;
      case SongEventKind::controlChange:
        ++counts.controlChanges;
        break;
      case SongEventKind::programChange:
        ++counts.programChanges;
        break;
      case SongEventKind::polyPressure:
        ++counts.polyPressure;
        break;
      case SongEventKind::channelPressure:
        ++counts.channelPressure;
        break;
      case SongEventKind::pitchBend:
        ++counts.pitchBends;
        break;
    }
  }
  return counts;
}

// Sums only the note tallies of every track, recounting each track's events; the JSON "notes"
// field and the text "Tracks:" line both come from here.
std::size_t noteCount(const SongBlockResult& song) {
  std::size_t notes = 0;
  for (const SongTrack& track : song.tracks) notes += countEvents(track).notes;
  return notes;
}

// midiChannel adds one to the stored channel, so a stored 0 is reported as channel 1; all counts
// come from the events themselves, not from stored totals.
Json toJson(const SongTrack& track) {
  const EventCounts counts = countEvents(track);
  return Json{{"track", track.number},
              {"midiChannel", track.channel + 1},
              {"flagged", track.flagged},
              {"framed", track.framed},
              {"notes", counts.notes},
              {"controlChanges", counts.controlChanges},
              {"programChanges", counts.programChanges},
              {"polyPressure", counts.polyPressure},
              {"channelPressure", counts.channelPressure},
              {"pitchBends", counts.pitchBends},
              {"unknownBytes", track.unknownBytes},
              {"marks", track.marks}};
}

// Copies a tempo change's fields unchanged; nothing is derived here.
Json toJson(const SongTempoChange& tempo) {
  return Json{{"tick", tempo.tick},
              {"track", tempo.track},
              {"value", tempo.value},
              {"bpm", tempo.bpm},
              {"microsecondsPerQuarter", tempo.microsecondsPerQuarter}};
}

// "written" gives each pattern entry's numbers and offsets but only the count of its events, never
// the events themselves.
Json patternsJson(const SongBlockResult& song) {
  Json written = Json::array();
  for (const SongPattern& pattern : song.patterns) {
    written.push_back(Json{{"pattern", pattern.number},
                           {"numerator", pattern.numerator},
                           {"denominator", pattern.denominator},
                           {"bars", pattern.bars},
                           {"start", pattern.start},
                           {"end", pattern.end},
                           {"events", pattern.events.size()}});
  }
  // One record per recorded play, with its pattern number and the song tick it starts at, in the
  // order the plays were recorded.
  Json plays = Json::array();
  for (const SongPatternPlay& play : song.patternPlays) plays.push_back(Json{{"pattern", play.pattern}, {"tick", play.tick}});
  return Json{{"written", std::move(written)}, {"plays", std::move(plays)}};
}

// Puts a newline only between lines, so there is none at the end, and an empty vector gives an
// empty string: {"a", "b"} becomes "a\nb".
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}

// Poly and channel pressure are added into one "pressure" figure, so 3 poly and 2 channel events
// show as pressure=5; the channel is shown 1-based as in the JSON.
std::string trackLine(const SongTrack& track) {
  const EventCounts c = countEvents(track);
  return "  track=" + std::to_string(track.number) + " channel=" + std::to_string(track.channel + 1) +
         " notes=" + std::to_string(c.notes) + " controllers=" + std::to_string(c.controlChanges) +
         " programs=" + std::to_string(c.programChanges) +
         " pressure=" + std::to_string(c.polyPressure + c.channelPressure) +
         " bends=" + std::to_string(c.pitchBends) + " unknown=" + std::to_string(track.unknownBytes);
}

// An empty list gives "none", otherwise the rule names joined by ", " in list order; a rule listed
// twice appears twice.
std::string rulesText(const SongBlockResult& song) {
  if (song.unverifiedRules.empty()) return "none";
  std::string text;
  for (const UnverifiedRule rule : song.unverifiedRules) text += (text.empty() ? "" : ", ") + std::string(unverifiedRuleText(rule));
  return text;
}

}  // namespace

// These names are the "status" values of both the JSON record and the text report.
const char* songBlockStatusText(SongBlockStatus status) {
  switch (status) {
    case SongBlockStatus::decoded:
      return "decoded";
    case SongBlockStatus::notFound:
      return "not_found";
    case SongBlockStatus::invalid:
      return "invalid";
  }
  // Reached only for a value outside the listed enumerators.
  return "invalid";
}


// Each name is spelled as its enumerator; a value outside the list falls through to the last name.
const char* unverifiedRuleText(UnverifiedRule rule) {
  switch (rule) {
    case UnverifiedRule::noteLengthUnit:
      return "noteLengthUnit";
    case UnverifiedRule::tempoChangeMeaning:
      return "tempoChangeMeaning";
    case UnverifiedRule::patternRepeatCount:
      return "patternRepeatCount";
    case UnverifiedRule::patternLayout:
      return "patternLayout";
    case UnverifiedRule::freePatternReference:
      return "freePatternReference";
    case UnverifiedRule::timeSignatureCode:
      return "timeSignatureCode";
    case UnverifiedRule::zeroSongTempo:
      return "zeroSongTempo";
    case UnverifiedRule::songBlockPosition:
      return "songBlockPosition";
  }
  return "songBlockPosition";
}

// Written by hand rather than from a field list: which fields there are
// depends on the decode's status, and counts are derived from the events.
Json toJson(const SongBlockResult& song) {
  Json json = jsonObject(18);
  json["decoder"] = kSongBlockDecoderName;
  json["status"] = songBlockStatusText(song.status);
  // The reasons and warnings keys are present only when non-empty, so readers must take a missing
  // key as an empty list.
  if (!song.reasons.empty()) json["reasons"] = song.reasons;
  if (!song.warnings.empty()) json["warnings"] = song.warnings;
  json["container"] = nameOf(song.container);
  // A result that is not found stops after the container, as it has no block offset; an invalid
  // one stops after the offset, so only decoded results carry song fields.
  if (song.status == SongBlockStatus::notFound) return json;
  json["songBlockOffset"] = song.blockOffset;
  if (song.status != SongBlockStatus::decoded) return json;

  json["name"] = song.name;
  // "stored" keeps the raw header tempo beside the bpm and microseconds derived from it.
  json["tempo"] = Json{{"stored", song.storedTempo},
                       {"bpm", song.tempo.bpm},
                       {"microsecondsPerQuarter", song.tempo.microsecondsPerQuarter}};
  json["bars"] = song.bars;
  json["endTick"] = song.endTick;
  json["notes"] = noteCount(song);
  // Each array is created before its loop, so an empty list still appears as [] rather than being
  // left out.
  json["tracks"] = Json::array();
  for (const SongTrack& track : song.tracks) json["tracks"].push_back(toJson(track));
  json["tempoChanges"] = Json::array();
  for (const SongTempoChange& tempo : song.tempoChanges) json["tempoChanges"].push_back(toJson(tempo));
  json["timeSignatures"] = Json::array();
  for (const SongTimeSignature& signature : song.timeSignatures) {
    json["timeSignatures"].push_back(Json{{"bar", signature.bar},
                                          {"tick", signature.tick},
                                          {"numerator", signature.numerator},
                                          {"denominator", signature.denominator}});
  }
  json["patterns"] = patternsJson(song);
  // The total comes from skipped.total() rather than being summed here.
  json["skippedBytes"] = Json{{"inTracks", song.skipped.inTracks},
                              {"betweenTracks", song.skipped.betweenTracks},
                              {"inPatterns", song.skipped.inPatterns},
                              {"inChain", song.skipped.inChain},
                              {"total", song.skipped.total()}};
  json["unverifiedRules"] = Json::array();
  for (const UnverifiedRule rule : song.unverifiedRules) json["unverifiedRules"].push_back(unverifiedRuleText(rule));
  return json;
}

// Writes the decoder, status and reasons, then the container, then the song details when decoded,
// and the warnings last; unlike the JSON, warnings follow the details.
std::string songDebugText(const SongBlockResult& song) {
  std::vector<std::string> lines{"Decoder: song block", std::string("Status: ") + songBlockStatusText(song.status)};
  for (const std::string& reason : song.reasons) lines.push_back("Reason: " + reason);
  std::string container = "Container: " + std::string(nameOf(song.container));
  // The offset is shown for invalid results as well as decoded ones, matching where the JSON adds
  // songBlockOffset.
  if (song.status != SongBlockStatus::notFound) container += ", song block at " + song::offsetText(song.blockOffset);
  lines.push_back(container);
  if (song.status == SongBlockStatus::decoded) {
    lines.push_back("Song: \"" + song.name + "\"");
    // The bpm goes through jsNumberText, while the stored tempo is printed as a plain integer.
    lines.push_back("Tempo: " + jsNumberText(song.tempo.bpm) + " BPM (stored " + std::to_string(song.storedTempo) +
                    ")");
    lines.push_back("Length: " + std::to_string(song.bars) + " bars");
    lines.push_back("Tracks: " + std::to_string(song.tracks.size()) + ", notes: " + std::to_string(noteCount(song)));
    for (const SongTrack& track : song.tracks) lines.push_back(trackLine(track));
    lines.push_back("Tempo changes: " + std::to_string(song.tempoChanges.size()));
    lines.push_back("Time signatures: " + std::to_string(song.timeSignatures.size()));
    lines.push_back("Patterns: " + std::to_string(song.patterns.size()) + " written, " +
                    std::to_string(song.patternPlays.size()) + " plays");
    lines.push_back("Skipped bytes: " + std::to_string(song.skipped.total()) + " (in tracks " +
                    std::to_string(song.skipped.inTracks) + ", between tracks " +
                    std::to_string(song.skipped.betweenTracks) + ", in patterns " +
                    std::to_string(song.skipped.inPatterns) + ", in chain " + std::to_string(song.skipped.inChain) +
                    ")");
    lines.push_back("Unverified rules: " + rulesText(song));
  }
  for (const std::string& warning : song.warnings) lines.push_back("Warning: " + warning);
  return joinLines(lines);
}

}  // namespace vexmoor
