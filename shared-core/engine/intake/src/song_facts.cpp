#include "vexmoor/intake/song_facts.hpp"

#include "vexmoor/song/song_debug_record.hpp"

namespace vexmoor {

SongFacts songFactsOf(const SongBlockResult& song) {
  SongFacts facts;
  facts.container = songContainerText(song.container);
  facts.blockOffset = song.blockOffset;
  facts.name = song.name;
  facts.tracks = song.tracks.size();
  for (const SongTrack& track : song.tracks) {
    for (const SongEvent& event : track.events) facts.notes += event.kind == SongEventKind::note;
  }
  facts.bars = song.bars;
  for (const UnverifiedRule rule : song.unverifiedRules) facts.unverifiedRules.push_back(unverifiedRuleText(rule));
  return facts;
}

std::string songOutcomeText(const SongFacts& facts) {
  return facts.unverifiedRules.empty() ? "decoded" : "decoded, unverified rules used";
}

std::string songSizeText(const SongFacts& facts) {
  return std::to_string(facts.tracks) + (facts.tracks == 1 ? " track, " : " tracks, ") +
         std::to_string(facts.bars) + (facts.bars == 1 ? " bar" : " bars");
}

std::string songNotesText(const SongFacts& facts) {
  return std::to_string(facts.notes) + (facts.notes == 1 ? " note" : " notes");
}

std::string songShapeText(const SongFacts& facts) {
  return (facts.name.empty() ? "untitled" : "\"" + facts.name + "\"") + ", " + songSizeText(facts);
}

Json toJson(const SongFacts& facts) {
  Json json = Json::object();
  json["container"] = facts.container;
  json["blockOffset"] = facts.blockOffset;
  json["name"] = facts.name;
  json["tracks"] = facts.tracks;
  json["notes"] = facts.notes;
  json["bars"] = facts.bars;
  json["unverifiedRules"] = facts.unverifiedRules;
  return json;
}

template <>
Parsed<SongFacts> fromJson<SongFacts>(const Json& json) {
  SongFacts facts;
  JsonFields fields(json);
  fields.required("container", facts.container);
  fields.required("blockOffset", facts.blockOffset);
  fields.required("name", facts.name);
  fields.required("tracks", facts.tracks);
  fields.required("notes", facts.notes);
  fields.required("bars", facts.bars);
  fields.required("unverifiedRules", facts.unverifiedRules);
  return fields.result(std::move(facts));
}

}  // namespace vexmoor
