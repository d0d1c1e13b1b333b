/*
 * Finds and decodes a song block. It classifies the file by its first bytes, searches for the
 * COM-KSEQ marker, reads the header's name, tempo and per-bar time signatures, walks the track
 * data and unfolds the pattern chain, then moves the helpers' findings into one SongBlockResult.
 * Each problem ends the decode as invalid with its reasons, keeping what was read before it. Rules
 * relied on without confirmation are gathered in unverifiedRules, and oddities that do not stop
 * the decode become warnings; an exception inside the decode also becomes an invalid result.
 */
#include "vexmoor/song/song_block.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

#include "song_header.hpp"
#include "song_patterns.hpp"
#include "song_reason_text.hpp"
#include "song_track_data.hpp"

namespace vexmoor {

namespace {

using namespace song;

constexpr int kDefaultTempo = 120;
// Microseconds in a minute, so 120 BPM gives 60000000 / 120 = 500000 per quarter.
constexpr std::int64_t kMicrosecondsPerMinute = 60000000;
// The largest tempo the three bytes of a MIDI tempo event can hold.
constexpr std::int64_t kMaxMidiTempo = 0xFFFFFF;

bool startsWith(ByteView file, std::string_view text) {
  return file.size() >= text.size() && std::equal(text.begin(), text.end(), file.begin());
}

SongContainer containerOf(ByteView file) {
  if (startsWith(file, "COM-KSEQ")) return SongContainer::oneSong;
  if (startsWith(file, "SY1_SEQALL")) return SongContainer::sequencerAll;
  if (startsWith(file, "SY1 ALL")) return SongContainer::allData;
  return SongContainer::other;
}

// Where each kind of file is said to hold its song block; other files have none.
std::optional<std::size_t> documentedOffset(SongContainer container) {
  switch (container) {
    case SongContainer::oneSong:
      return 0;
    case SongContainer::sequencerAll:
      return 0x400;
    case SongContainer::allData:
      return 0x800;
    case SongContainer::other:
      return std::nullopt;
  }
  return std::nullopt;
}

// Takes the result by value so the fields read before the failure stay in the returned record.
SongBlockResult invalid(SongBlockResult result, std::vector<std::string> reasons) {
  result.status = SongBlockStatus::invalid;
  result.reasons = std::move(reasons);
  return result;
}

// Printable ASCII as it is, anything else as '?', blanks trimmed.
void readName(const SongHeader& header, SongBlockResult& result) {
  std::string name;
  std::size_t replaced = 0;
  for (const std::uint8_t byte : header.name) {
    const bool printable = byte >= 0x20 && byte <= 0x7E;
    if (!printable) ++replaced;
    name.push_back(printable ? static_cast<char>(byte) : '?');
  }
  // Only spaces are trimmed: "  AB  " gives "AB", and a name of nothing but spaces gives an empty
  // string.
  const std::size_t first = name.find_first_not_of(' ');
  result.name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (replaced > 0) {
    result.warnings.push_back("The song name holds " + std::to_string(replaced) +
                              " byte(s) outside printable ASCII, shown as '?'.");
  }
}

void readTempo(const SongHeader& header, SongBlockResult& result) {
  result.storedTempo = header.tempo;
  // A stored 0 is read as 120 BPM while storedTempo and tempo.value keep the 0; integer division
  // gives 500000 for 120 and 666666 for 90.
  const int bpm = header.tempo == 0 ? kDefaultTempo : header.tempo;
  if (header.tempo == 0) result.unverifiedRules.insert(UnverifiedRule::zeroSongTempo);
  result.tempo = {0, 0, header.tempo, static_cast<double>(bpm), static_cast<int>(kMicrosecondsPerMinute / bpm)};
}

void readTimeSignatures(const SongHeader& header, SongBlockResult& result) {
  std::int64_t tick = 0;
  for (std::size_t bar = 0; bar < header.barCodes.size(); ++bar) {
    const std::uint8_t code = header.barCodes[bar];
    const TimeSignatureCode signature = timeSignatureOf(code).value_or(TimeSignatureCode{});
    if (!timeSignatureConfirmed(code)) result.unverifiedRules.insert(UnverifiedRule::timeSignatureCode);
    // An entry is made for bar 1 and for each bar whose raw code differs from the bar before, so
    // two codes with the same signature still give two entries.
    if (bar == 0 || code != header.barCodes[bar - 1]) {
      result.timeSignatures.push_back({static_cast<int>(bar + 1), tick, signature.numerator, signature.denominator});
    }
    // Every bar advances the clock by its own length, so each entry's tick is the sum of the bars
    // before it; an unknown code uses the default TimeSignatureCode.
    tick += signature.barTicks();
  }
}

// A change is a per-mille of the song's first tempo. One MIDI cannot hold
// (a value of 0, or slower than about 3.6 BPM) is left out with a warning.
void addTempoChanges(const std::vector<TempoValue>& values, int track, SongBlockResult& result) {
  const std::int64_t base = static_cast<std::int64_t>(result.tempo.bpm);
  for (const TempoValue& value : values) {
    // The rule is recorded for every value, including those left out below.
    result.unverifiedRules.insert(UnverifiedRule::tempoChangeMeaning);
    // With base 120, 1000 per mille gives 60000000000 / 120000 = 500000 and 500 gives 1000000; a
    // value of 0 is pushed past the limit so it is left out before any division by it.
    const std::int64_t microseconds =
        value.value == 0 ? kMaxMidiTempo + 1 : kMicrosecondsPerMinute * 1000 / (base * value.value);
    if (microseconds > kMaxMidiTempo) {
      result.warnings.push_back("The tempo change to " + std::to_string(value.value) + " per mille at tick " +
                                std::to_string(value.tick) + " in track " + std::to_string(track) +
                                " is slower than MIDI can hold; it is left out.");
      continue;
    }
    // bpm is base times the per-mille over 1000, so 1500 at base 120 gives 180.
    result.tempoChanges.push_back({value.tick, track, value.value, static_cast<double>(base * value.value) / 1000.0,
                                   static_cast<int>(microseconds)});
  }
}

// One track as the data holds it, with what it adds to the song's timing.
struct TrackRead {
  SongTrack track;
  std::int64_t trailingTick = 0;  // the clock after its last delta or pattern
  // Points into the TrackData or PatternUnfolding it was read from and stays null when no frame
  // was found, so it must not outlive them.
  const std::vector<TempoValue>* tempoValues = nullptr;
};

// Takes the first frame with this number and moves its events out, so a second call for the same
// number would find them empty; with no frame the read stays unframed with a trailing tick of 0.
TrackRead linearTrack(int number, TrackData& data) {
  TrackRead read;
  const auto found = std::find_if(data.tracks.begin(), data.tracks.end(),
                                  [&](const LinearTrack& t) { return t.number == number; });
  if (found == data.tracks.end()) return read;
  read.track.framed = true;
  read.track.events = std::move(found->body.events);
  read.track.unknownBytes = found->body.unknownBytes;
  read.track.marks = found->body.marks;
  read.trailingTick = found->body.endTick;
  read.tempoValues = &found->body.tempoValues;
  return read;
}

TrackRead patternTrack(const TrackData& data, PatternUnfolding& patterns) {
  TrackRead read;
  // Track 16 counts as framed when the chain plays at least one pattern; the unknown-byte and mark
  // counts of every pattern frame are added to it.
  read.track.framed = !patterns.plays.empty();
  read.track.events = std::move(patterns.events);
  read.tempoValues = &patterns.tempoValues;
  for (const PatternFrame& frame : data.patternFrames) {
    read.track.unknownBytes += frame.body.unknownBytes;
    read.track.marks += frame.body.marks;
  }
  if (!patterns.plays.empty()) {
    const SongPatternPlay& last = patterns.plays.back();
    const SongPattern& pattern = *std::find_if(patterns.patterns.begin(), patterns.patterns.end(),
                                               [&](const SongPattern& p) { return p.number == last.pattern; });
    // The clock ends with the last play: its tick plus its pattern's bars times that pattern's bar
    // length.
    read.trailingTick =
        last.tick + pattern.bars * TimeSignatureCode{pattern.numerator, pattern.denominator}.barTicks();
  }
  return read;
}

// Moves each track's events out of the walk's records into the result.
void readTracks(const SongHeader& header, TrackData& data, PatternUnfolding& patterns, SongBlockResult& result) {
  // Walks the numbers 1..kTrackCount in order, which keeps result.tracks ascending and the tempo
  // changes in track order.
  for (int number = 1; number <= static_cast<int>(kTrackCount); ++number) {
    TrackRead read = number == kPatternTrack ? patternTrack(data, patterns) : linearTrack(number, data);
    SongTrack& track = read.track;
    track.number = number;
    track.channel = header.channels[static_cast<std::size_t>(number - 1)];
    // Track n is bit n - 1 of the used bits, so track 3 reads bit 2.
    track.flagged = (header.trackBits >> (number - 1)) & 1U;
    // A track neither marked used nor found in the data is left out of the result.
    if (!track.flagged && !track.framed) continue;
    if (track.framed && !track.flagged) {
      result.warnings.push_back("Track " + std::to_string(number) +
                                " holds data but is not marked as used; it is decoded all the same.");
    }
    if (read.tempoValues != nullptr) addTempoChanges(*read.tempoValues, number, result);
    std::int64_t end = read.trailingTick;
    for (const SongEvent& event : track.events) {
      // Each event can push the end out to its tick plus its length; only notes carry a length.
      end = std::max(end, event.tick + event.length);
      if (event.kind == SongEventKind::note) result.unverifiedRules.insert(UnverifiedRule::noteLengthUnit);
    }
    result.endTick = std::max(result.endTick, end);
    result.tracks.push_back(std::move(track));
  }
}

// Bars of the table begun before the end tick; past bar 999 the last bar's
// length goes on.
int barsBefore(std::int64_t endTick, ByteView barCodes) {
  std::int64_t start = 0;
  std::int64_t barTicks = 0;
  int bars = 0;
  for (const std::uint8_t code : barCodes) {
    // Counts bars whose start lies before endTick, so an endTick of 0 gives 0 and one of two and a
    // half equal bars gives 3.
    if (start >= endTick) return bars;
    barTicks = timeSignatureOf(code).value_or(TimeSignatureCode{}).barTicks();
    start += barTicks;
    ++bars;
  }
  // Past the table, the remaining ticks are divided by the last bar's length, rounded up; a zero
  // length, as after an empty table, returns before that division.
  if (start >= endTick || barTicks == 0) return bars;
  // If the table ends at tick 1000 with bars of 100 and endTick is 1150, the 150 ticks left round
  // up to 2 more bars.
  return bars + static_cast<int>((endTick - start + barTicks - 1) / barTicks);
}

void readPatterns(PatternUnfolding& patterns, SongBlockResult& result) {
  if (patterns.repeated) result.unverifiedRules.insert(UnverifiedRule::patternRepeatCount);
  if (!patterns.plays.empty()) result.unverifiedRules.insert(UnverifiedRule::patternLayout);
  if (patterns.freeReference) result.unverifiedRules.insert(UnverifiedRule::freePatternReference);
  if (patterns.unconfirmedCode) result.unverifiedRules.insert(UnverifiedRule::timeSignatureCode);
  if (patterns.openRepeats > 0) {
    result.warnings.push_back(std::to_string(patterns.openRepeats) +
                              " repeat(s) of the pattern chain never end; their sections play once.");
  }
  result.patterns = std::move(patterns.patterns);
  result.patternPlays = std::move(patterns.plays);
}

SongBlockResult decodeAt(ByteView file, SongBlockResult result) {
  const std::size_t b = result.blockOffset;
  const ByteView block = file.subspan(b);
  if (!startsWith(block, std::string_view(kMagic, kMagicLength))) {
    return invalid(std::move(result), {"The song block marker at " + offsetText(b) + " is not followed by \"SY1_SEQ \"."});
  }
  // The whole header must be present before readSongHeader reads it.
  if (block.size() < kTrackDataOffset) {
    return invalid(std::move(result), {"The song block at " + offsetText(b) + " is cut off: its header needs " +
                                       std::to_string(kTrackDataOffset) + " bytes and the file holds " +
                                       std::to_string(block.size()) + " from there."});
  }
  // Name, tempo and time signatures are stored before the header's reasons are checked, so an
  // invalid header still shows them in the debug record.
  const HeaderRead header = readSongHeader(block);
  readName(header.header, result);
  readTempo(header.header, result);
  readTimeSignatures(header.header, result);
  if (!header.reasons.empty()) return invalid(std::move(result), header.reasons);

  // The walk gets the whole file and an absolute start offset.
  TrackData data = walkTrackData(file, b + kTrackDataOffset);
  // Stored before the reasons check so an invalid result still shows it.
  result.skipped.betweenTracks = data.betweenFrames;
  if (!data.reasons.empty()) return invalid(std::move(result), data.reasons);
  PatternUnfolding patterns = unfoldPatterns(file, header.header, data);
  if (!patterns.reasons.empty()) return invalid(std::move(result), patterns.reasons);

  // readTracks moves events out of data and patterns; the skip counts below read only sizes, which
  // stay in place.
  readTracks(header.header, data, patterns, result);
  for (const LinearTrack& track : data.tracks) result.skipped.inTracks += track.body.unknownBytes;
  for (const PatternFrame& frame : data.patternFrames) result.skipped.inPatterns += frame.body.unknownBytes;
  result.skipped.inChain = patterns.skippedChainBytes;
  // Needs endTick, which readTracks has just set.
  result.bars = barsBefore(result.endTick, header.header.barCodes);
  // Must follow readTracks, since it moves out the patterns and plays that patternTrack reads.
  readPatterns(patterns, result);
  result.status = SongBlockStatus::decoded;
  return result;
}

}  // namespace

std::optional<std::size_t> findSongBlock(ByteView file) {
  static constexpr std::string_view kMarker = "COM-KSEQ";
  // memchr finds the marker's "-" many bytes at a time; "C" would stop at
  // every Yamaha SysEx frame. The hits of "-" come in order, so the first
  // whole marker around one is the first in the file.
  static constexpr std::size_t kPivot = 3;
  // A file shorter than the marker cannot hold one.
  if (file.size() < kMarker.size()) return std::nullopt;
  const std::uint8_t* data = file.data();
  // The pivot can sit at most at size - 8 + 3, so end is one past that; an 8-byte file has only
  // position 3 to look at.
  const std::uint8_t* const end = data + (file.size() - kMarker.size() + kPivot + 1);
  for (const std::uint8_t* at = data + kPivot; at < end; ++at) {
    at = static_cast<const std::uint8_t*>(std::memchr(at, kMarker[kPivot], static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    const std::uint8_t* start = at - kPivot;
    // A '-' that is not part of a whole marker moves the search on by one byte.
    if (std::memcmp(start, kMarker.data(), kMarker.size()) == 0) return static_cast<std::size_t>(start - data);
  }
  return std::nullopt;
}

SongBlockResult decodeSongBlock(ByteView file) {
  SongBlockResult result;
  result.container = containerOf(file);
  const std::optional<std::size_t> found = findSongBlock(file);
  // The status stays notFound, the default, with its reason.
  if (!found) {
    result.reasons.push_back("No song block marker (COM-KSEQ) in the file.");
    return result;
  }
  result.blockOffset = *found;
  // An other file has no documented offset, so its block is always flagged; so is a block found
  // anywhere but the documented place.
  if (documentedOffset(result.container) != found) result.unverifiedRules.insert(UnverifiedRule::songBlockPosition);
  // Memory exhaustion on a huge file is the one failure left; it becomes a
  // result like any other.
  try {
    return decodeAt(file, std::move(result));
  } catch (const std::exception& error) {
    // The failed record starts fresh, so the container, block offset and rules collected so far
    // are not kept.
    SongBlockResult failed;
    failed.status = SongBlockStatus::invalid;
    failed.reasons.push_back(error.what());
    return failed;
  }
}

}  // namespace vexmoor
