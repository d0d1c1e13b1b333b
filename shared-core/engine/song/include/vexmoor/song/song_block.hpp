#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"

// The instruments' own song block ("COM-KSEQSY1_SEQ "): one song with up to 16
// linear tracks, a tempo, a time signature per bar and a chain of patterns.
// It sits alone in a one-song file, behind a 1 KiB setup in a sequencer-all
// file and behind the synth data in an All Data file. Ticks are 96 per quarter.
namespace vexmoor {

enum class SongBlockStatus {
  decoded,   // the structure validated; every used track was decoded
  notFound,  // no song block marker in the file
  invalid,   // a marker, but the block around it does not hold together
};

// What the file's first bytes say it is.
enum class SongContainer : std::uint8_t { oneSong, sequencerAll, allData, other };
inline constexpr std::string_view kSongContainerNames[] = {"one-song", "sequencer-all", "all-data", "other"};
constexpr std::span<const std::string_view> enumNames(SongContainer) { return kSongContainerNames; }

// Decoding rules that no known sample confirms. A song records each one it
// relied on, so a listener knows which parts of its MIDI file to doubt.
enum class UnverifiedRule {
  noteLengthUnit,        // note lengths counted in units of 4 ticks
  tempoChangeMeaning,    // a tempo change is a per-mille of the song's first tempo
  patternRepeatCount,    // a chain repeat of n plays its section n + 1 times
  patternLayout,         // pattern pointers, pattern framing and the pattern channel
  freePatternReference,  // the chain names a free pattern: nothing plays, no time passes
  timeSignatureCode,     // a code other than 1/4, 2/4, 3/4 and 4/4 (the /2 code most of all)
  zeroSongTempo,         // a stored tempo of 0 read as 120 BPM
  songBlockPosition,     // the block is not where its file kind puts it (SY-99, unknown files)
};

enum class SongEventKind { note, polyPressure, controlChange, programChange, channelPressure, pitchBend };

// One event of a track or pattern, at its absolute tick.
//   note              first = note, second = velocity, length in ticks
//   polyPressure      first = note, second = pressure
//   controlChange     first = controller, second = value
//   programChange     first = program
//   channelPressure   first = pressure
//   pitchBend         first = 14-bit value (8192 is the centre)
struct SongEvent {
  std::int64_t tick = 0;
  SongEventKind kind = SongEventKind::note;
  int first = 0;
  int second = 0;
  std::int64_t length = 0;
};

struct SongTempoChange {
  std::int64_t tick = 0;
  int track = 0;  // the track that holds it; 0 for the song's first tempo
  int value = 0;  // as stored: BPM for the first tempo, per-mille of it for changes
  double bpm = 0;
  int microsecondsPerQuarter = 0;
};

// A bar whose time signature differs from the bar before it (and bar 1).
struct SongTimeSignature {
  int bar = 1;
  std::int64_t tick = 0;
  int numerator = 4;
  int denominator = 4;
};

struct SongTrack {
  int number = 1;   // 1..16; 16 is the pattern track
  int channel = 0;  // 0-based MIDI channel from the channel table
  bool flagged = false;  // set in the track-used bits
  bool framed = false;   // found in the track data (or, for 16, patterns played)
  std::vector<SongEvent> events;  // in stream order; unfolded plays for track 16
  std::size_t unknownBytes = 0;   // skipped inside this track's frame
  std::size_t marks = 0;          // measure marks and no-op bytes: known, nothing to write
};

struct SongPattern {
  int number = 1;  // 1..99
  int numerator = 4;
  int denominator = 4;
  int bars = 0;
  std::size_t start = 0;  // file offsets of its F0 0F and its F2; equal for an empty pattern
  std::size_t end = 0;
  std::vector<SongEvent> events;  // ticks from the pattern's start
};

struct SongPatternPlay {
  int pattern = 1;
  std::int64_t tick = 0;
};

struct SongSkippedBytes {
  std::size_t inTracks = 0;
  std::size_t betweenTracks = 0;  // outside any frame, before the end byte
  std::size_t inPatterns = 0;
  std::size_t inChain = 0;        // chain codes that name nothing
  std::size_t total() const { return inTracks + betweenTracks + inPatterns + inChain; }
};

// Never thrown: whatever the bytes, the decoder answers with one of these.
// When the status is not `decoded`, `reasons` says why, and the fields read
// before the problem was found are kept for the debug record.
struct SongBlockResult {
  SongBlockStatus status = SongBlockStatus::notFound;
  std::vector<std::string> reasons;
  std::vector<std::string> warnings;
  SongContainer container = SongContainer::other;
  std::size_t blockOffset = 0;
  std::string name;        // trimmed of blanks
  int storedTempo = 0;     // the header byte
  SongTempoChange tempo;   // the song's first tempo, at tick 0
  std::vector<SongTempoChange> tempoChanges;  // from the tracks, in track then stream order
  std::vector<SongTimeSignature> timeSignatures;
  std::vector<SongTrack> tracks;  // ascending; flagged or framed ones only
  std::vector<SongPattern> patterns;  // written entries of the pattern table
  std::vector<SongPatternPlay> patternPlays;  // the chain, unfolded
  std::int64_t endTick = 0;  // the latest note end, event or trailing delta of any track
  int bars = 0;              // bars of the song's table begun before endTick
  SongSkippedBytes skipped;
  std::set<UnverifiedRule> unverifiedRules;
};

// Offset of the first "COM-KSEQ" in the file.
std::optional<std::size_t> findSongBlock(ByteView file);

SongBlockResult decodeSongBlock(ByteView file);

}  // namespace vexmoor
