#pragma once

#include <string>

#include "vexmoor/common/json.hpp"
#include "vexmoor/song/song_block.hpp"

// What a song-block decode found, for the debug files next to its MIDI file:
// which decoder, the tracks and their events, tempo changes, time signatures,
// patterns, what was skipped and which unverified rules the song relied on.
namespace vexmoor {

inline constexpr const char* kSongBlockDecoderName = "song-block";

// "decoded", "not_found", "invalid".
const char* songBlockStatusText(SongBlockStatus status);
// The rule's name, as in "noteLengthUnit".
const char* unverifiedRuleText(UnverifiedRule rule);

// Fields in a fixed order; a song that did not decode keeps only the
// decoder, status, reasons, warnings, container and block offset.
Json toJson(const SongBlockResult& song);

// A few lines for a person, joined by line feeds.
std::string songDebugText(const SongBlockResult& song);

}  // namespace vexmoor
