/*
 * Condenses a decoded song into SongFacts and phrases those facts as short texts.
 */
#include "vexmoor/intake/song_facts.hpp"

#include "vexmoor/song/song_debug_record.hpp"

namespace vexmoor {

SongFacts songFactsOf(const SongBlockResult& song) {
  SongFacts facts;
  facts.container = song.container;
  facts.blockOffset = song.blockOffset;
  facts.name = song.name;
  facts.tracks = song.tracks.size();
  for (const SongTrack& track : song.tracks) {
    // The bool adds 1 for each note event, so notes counts note events across all tracks.
    for (const SongEvent& event : track.events) facts.notes += event.kind == SongEventKind::note;
  }
  facts.bars = song.bars;
  for (const UnverifiedRule rule : song.unverifiedRules) facts.unverifiedRules.push_back(unverifiedRuleText(rule));
  return facts;
}

std::string songOutcomeText(const SongFacts& facts) {
  // Any unverified rule, even a single one, changes the outcome text.
  return facts.unverifiedRules.empty() ? "decoded" : "decoded, unverified rules used";
}

std::string songSizeText(const SongFacts& facts) {
  // The singular is used only at exactly one, as in 1 track, 4 bars or 0 tracks, 1 bar.
  return std::to_string(facts.tracks) + (facts.tracks == 1 ? " track, " : " tracks, ") +
         std::to_string(facts.bars) + (facts.bars == 1 ? " bar" : " bars");
}

std::string songNotesText(const SongFacts& facts) {
  return std::to_string(facts.notes) + (facts.notes == 1 ? " note" : " notes");
}

std::string songShapeText(const SongFacts& facts) {
  // An empty name reads untitled and any other name is quoted, as in untitled, 2 tracks, 8 bars.
  return (facts.name.empty() ? "untitled" : "\"" + facts.name + "\"") + ", " + songSizeText(facts);
}

}  // namespace vexmoor
