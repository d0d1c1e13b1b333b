/*
 * Tests for the song-block decoder: each test builds a song file with SongBlockBuilder or raw byte
 * helpers, runs decodeSongBlock or findSongBlock, and compares the result with expected text. The
 * helpers near the top turn events, tempos and signatures into short strings, so a whole timeline
 * is checked with one comparison and a failure prints the difference. The tests cover worked
 * example files, every event kind, timing from the bar table and tempo changes, pattern chains,
 * the container kinds, structural validation with exact reasons, and the JSON and text debug
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/files.hpp"
#include "support/json_keys.hpp"
#include "support/song_block_builder.hpp"
#include "vexmoor/song/song_block.hpp"
#include "vexmoor/song/song_debug_record.hpp"

namespace vexmoor {
namespace {

using testing::allDataFile;
using testing::bytesOf;
using testing::sequencerAllFile;
using testing::signatureCode;
using testing::SongBlockBuilder;
using namespace testing::songbytes;

using Rules = std::set<UnverifiedRule>;

// Joins the texts with " | " between entries and nothing at the ends. An empty list gives "", so
// an expected "" means no reasons or warnings at all.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : " | ") + text;
  return out;
}

// Events as short readable text, so a failure shows what differs.
std::string eventsText(const std::vector<SongEvent>& events) {
  std::string out;
  for (const SongEvent& e : events) {
    if (!out.empty()) out += "; ";
    // Every entry starts with its tick, so a wrong delta shows as a shifted number even when the
    // event itself is right.
    const std::string at = std::to_string(e.tick) + " ";
    // The switch has no default branch. Each SongEventKind gets its own wording, and the
    // expectation strings below use exactly these forms, such as "205 cc 7=101" or "5 note 60/100
    // len 40".
    switch (e.kind) {
      case SongEventKind::note:
        out += at + "note " + std::to_string(e.first) + "/" + std::to_string(e.second) + " len " +
               std::to_string(e.length);
        break;
      case SongEventKind::polyPressure:
        out += at + "poly " + std::to_string(e.first) + "=" + std::to_string(e.second);
        break;
      case SongEventKind::controlChange:
        out += at + "cc " + std::to_string(e.first) + "=" + std::to_string(e.second);
        break;
      case SongEventKind::programChange:
        out += at + "program " + std::to_string(e.first);
        break;
      case SongEventKind::channelPressure:
        out += at + "pressure " + std::to_string(e.first);
        break;
      case SongEventKind::pitchBend:
        out += at + "bend " + std::to_string(e.first);
        break;
    }
  }
  return out;
}

// The song tempo comes first with its own tick, then every change in stored order. Duplicates are
// kept, so S2's repeated change appears as "384 750000; 384 750000".
std::string tempoText(const SongBlockResult& song) {
  std::string out = std::to_string(song.tempo.tick) + " " + std::to_string(song.tempo.microsecondsPerQuarter);
  for (const SongTempoChange& change : song.tempoChanges) {
    out += "; " + std::to_string(change.tick) + " " + std::to_string(change.microsecondsPerQuarter);
  }
  return out;
}

// Lists each signature as "numerator/denominator tick" in stored order, separated by "; ", for
// example "1/4 0; 2/4 96".
std::string signaturesText(const SongBlockResult& song) {
  std::string out;
  for (const SongTimeSignature& s : song.timeSignatures) {
    out += (out.empty() ? "" : "; ") + std::to_string(s.numerator) + "/" + std::to_string(s.denominator) + " " +
           std::to_string(s.tick);
  }
  return out;
}

// Uses EXPECT rather than ASSERT, so the song is still returned for the checks that follow. On
// failure the decoder's reasons are printed, joined.
SongBlockResult decodedOk(const Bytes& file) {
  SongBlockResult song = decodeSongBlock(file);
  EXPECT_EQ(song.status, SongBlockStatus::decoded) << joined(song.reasons);
  return song;
}

// Returns a pointer into song.tracks, so it is valid only while that result lives. It returns
// nullptr when no track has the number.
const SongTrack* trackOf(const SongBlockResult& song, int number) {
  for (const SongTrack& track : song.tracks) {
    if (track.number == number) return &track;
  }
  return nullptr;
}

// The worked examples: real one-song files, their header and track data as
// the format notes give them, and exactly what each must decode to.
struct WorkedExample {
  const char* name;
  // The stored song tempo. In the expected tempos, 0x64 gives 600000 microseconds per quarter and
  // 0x78 gives 500000, that is 60000000 divided by 100 and by 120.
  std::uint8_t tempo;
  std::vector<std::uint8_t> firstBars;  // codes of bars 1.., the last one repeats to bar 999
  Bytes trackData;
  // The three expected strings are compared with the output of eventsText, tempoText and
  // signaturesText.
  std::string notes;
  std::string tempos;
  std::string signatures;
};

// Every example flags track 1 and passes its track data raw, so the frame headers and end bytes in
// trackData are exactly the ones listed in the example.
Bytes workedExampleFile(const WorkedExample& example) {
  SongBlockBuilder builder;
  builder.tempo(example.tempo).flag({1}).rawTrackData(example.trackData);
  for (std::size_t i = 0; i < example.firstBars.size(); ++i) {
    // Each code covers its own bar, and the last covers its bar through 999. With {0x04, 0x0C,
    // 0x1C}, bar 1 gets 0x04, bar 2 gets 0x0C, and bars 3 to 999 get 0x1C.
    builder.bars(static_cast<int>(i + 1), i + 1 == example.firstBars.size() ? 999 : static_cast<int>(i + 1),
                 example.firstBars[i]);
  }
  return builder.build();
}

// Track 1 reaching `tick` by long deltas, tempo changes there, then the one
// note of every sample at 3456.
Bytes tempoSample(int tick, std::vector<int> perMille) {
  // F0 00 is the frame header of track 1; the validation reasons below report such frames as
  // "Track 1 at 0xC00".
  Bytes data{0xF0, 0x00};
  // Requires tick <= 3456, since the remaining delta written later is 3456 - tick.
  const Bytes gap = delta(tick);
  data.insert(data.end(), gap.begin(), gap.end());
  // All changes share the same tick, so S7's two 800 entries both land at 481.
  for (const int value : perMille) {
    const Bytes change = tempo(value);
    data.insert(data.end(), change.begin(), change.end());
  }
  // The remaining delta brings every sample's note to 3456 whatever tick the changes used. That is
  // why the examples from S3 to S11 differ only in their tempo line.
  const Bytes rest = join({delta(3456 - tick), {0xCA, 0x3C, 0x40, 0xF2, 0xF1}});
  data.insert(data.end(), rest.begin(), rest.end());
  return data;
}

// Forty-six repeats of one long delta, then a last delta and the note.
// LastPossibleBarAfterFortySixLongestDeltas expects the note at 191616, so the deltas must add up
// exactly.
Bytes sig6Data() {
  Bytes data{0xF0, 0x00};
  for (int i = 0; i < 46; ++i) data.insert(data.end(), {0xBF, 0x7F});
  data.insert(data.end(), {0xB9, 0x2E, 0xCA, 0x3C, 0x40, 0xF2, 0xF1});
  return data;
}

TEST(SongBlockWorkedExamples, DecodeToTheListedNotesTemposAndSignatures) {
  const std::string oneNote = "3456 note 60/64 len 40";
  const std::string allFourFour = "4/4 0";
  // Tempo changes are per mille of the first tempo. S3's 600 turns 600000 into 600000 * 1000 / 600
  // = 1000000, S4's 800 gives 750000, S10's 500 gives 1200000, and S11's 100 gives 6000000.
  const std::vector<WorkedExample> examples{
      {"S1", 0x64, {0x1C}, {0xF0, 0x00, 0xBB, 0x00, 0xCA, 0x3C, 0x40, 0xF2, 0xF1}, oneNote, "0 600000", allFourFour},
      {"S2 (a duplicated change)", 0x64, {0x1C},
       {0xF0, 0x00, 0xA3, 0x00, 0xF3, 0x06, 0x20, 0xF3, 0x06, 0x20, 0xB8, 0x00, 0xCA, 0x3C, 0x40, 0xF2, 0xF1}, oneNote,
       "0 600000; 384 750000; 384 750000", allFourFour},
      {"S3", 0x64, {0x1C}, tempoSample(384, {600}), oneNote, "0 600000; 384 1000000", allFourFour},
      {"S4", 0x64, {0x1C}, tempoSample(480, {800}), oneNote, "0 600000; 480 750000", allFourFour},
      {"S5", 0x64, {0x1C}, tempoSample(480, {600}), oneNote, "0 600000; 480 1000000", allFourFour},
      {"S6", 0x64, {0x1C},
       {0xF0, 0x00, 0xA3, 0x61, 0xF3, 0x04, 0x58, 0xB7, 0x1F, 0xCA, 0x3C, 0x40, 0xF2, 0xF1}, oneNote,
       "0 600000; 481 1000000", allFourFour},
      {"S7", 0x64, {0x1C}, tempoSample(481, {800, 800}), oneNote, "0 600000; 481 750000; 481 750000", allFourFour},
      {"S8", 0x64, {0x1C}, tempoSample(865, {600}), oneNote, "0 600000; 865 1000000", allFourFour},
      {"S9", 0x64, {0x1C}, tempoSample(865, {800}), oneNote, "0 600000; 865 750000", allFourFour},
      {"S10", 0x64, {0x1C}, tempoSample(384, {500}), oneNote, "0 600000; 384 1200000", allFourFour},
      {"S11", 0x64, {0x1C}, tempoSample(384, {100}), oneNote, "0 600000; 384 6000000", allFourFour},
      // SIG1 to SIG3 hold the same track data: only the bar table moves bars.
      {"SIG1", 0x78, {0x04, 0x0C, 0x1C}, {0xF0, 0x00, 0xA2, 0x20, 0xCA, 0x3C, 0x40, 0xA1, 0x40, 0xF2, 0xF1},
       "288 note 60/64 len 40", "0 500000", "1/4 0; 2/4 96; 4/4 288"},
      {"SIG2", 0x78, {0x04, 0x14, 0x1C}, {0xF0, 0x00, 0xA2, 0x20, 0xCA, 0x3C, 0x40, 0xA1, 0x40, 0xF2, 0xF1},
       "288 note 60/64 len 40", "0 500000", "1/4 0; 3/4 96; 4/4 384"},
      {"SIG3", 0x78, {0x0C, 0x14, 0x1C}, {0xF0, 0x00, 0xA2, 0x20, 0xCA, 0x3C, 0x40, 0xA1, 0x40, 0xF2, 0xF1},
       "288 note 60/64 len 40", "0 500000", "2/4 0; 3/4 192; 4/4 480"},
      {"SIG4 (two deltas in a row)", 0x78, {0x0C, 0x14, 0x04, 0x1C},
       {0xF0, 0x00, 0xA3, 0x60, 0xA0, 0x60, 0xCA, 0x3C, 0x40, 0xA2, 0x20, 0xF2, 0xF1}, "576 note 60/64 len 40",
       "0 500000", "2/4 0; 3/4 192; 1/4 480; 4/4 576"},
      {"SIG5", 0x78, {0x0C, 0x14, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x04, 0x0C},
       {0xF0, 0x00, 0xB9, 0x40, 0xCA, 0x3C, 0x40, 0xF2, 0xF1}, "3264 note 60/64 len 40", "0 500000",
       "2/4 0; 3/4 192; 4/4 480; 1/4 3168; 2/4 3264"},
  };
  // SIG1 shows the bar arithmetic. Bar 1 at 1/4 lasts 96 ticks and bar 2 at 2/4 lasts 192, so 4/4
  // begins at 96 + 192 = 288, which is where the note falls.
  for (const WorkedExample& example : examples) {
    SCOPED_TRACE(example.name);
    const SongBlockResult song = decodedOk(workedExampleFile(example));
    // ASSERT here, because the checks that follow index tracks[0].
    ASSERT_EQ(song.tracks.size(), 1u);
    EXPECT_EQ(song.tracks[0].number, 1);
    EXPECT_EQ(song.tracks[0].channel, 0);
    EXPECT_EQ(eventsText(song.tracks[0].events), example.notes);
    EXPECT_EQ(tempoText(song), example.tempos);
    EXPECT_EQ(signaturesText(song), example.signatures);
    EXPECT_EQ(song.name, "");
    EXPECT_EQ(song.patternPlays.size(), 0u) << "the free entry's leftovers and the bytes after FF are not read";
    // A total of zero confirms that no byte of the example was dropped as unknown anywhere.
    EXPECT_EQ(song.skipped.total(), 0u);
  }
}

TEST(SongBlockWorkedExamples, LastPossibleBarAfterFortySixLongestDeltas) {
  SongBlockBuilder builder;
  // Bar 1 is 2/4 (192 ticks), bar 2 is 3/4 (288), bars 3 to 997 are 2/4, bar 998 is 1/4 and bar
  // 999 is 2/4. So 480 + 995 * 192 = 191520 starts bar 998, and 191520 + 96 = 191616 starts bar
  // 999, where the note lands.
  builder.tempo(0x78).flag({1}).bars(1, 1, 0x0C).bars(2, 2, 0x14).bars(3, 997, 0x0C).bars(998, 998, 0x04);
  builder.bars(999, 999, 0x0C).rawTrackData(sig6Data());
  const SongBlockResult song = decodedOk(builder.build());
  ASSERT_EQ(song.tracks.size(), 1u);
  EXPECT_EQ(eventsText(song.tracks[0].events), "191616 note 60/64 len 40");
  EXPECT_EQ(signaturesText(song), "2/4 0; 3/4 192; 2/4 480; 1/4 191520; 2/4 191616");
  // The length is 999 bars, the bar that holds the note.
  EXPECT_EQ(song.bars, 999);
}

TEST(SongBlockWorkedExamples, TempoChangesAreFlaggedAsUnverified) {
  const SongBlockResult plain = decodedOk(
      workedExampleFile({"S1", 0x64, {0x1C}, {0xF0, 0x00, 0xBB, 0x00, 0xCA, 0x3C, 0x40, 0xF2, 0xF1}, "", "", ""}));
  // Even a file with no tempo change carries noteLengthUnit; tempoChangeMeaning appears once a
  // change is decoded.
  EXPECT_EQ(plain.unverifiedRules, Rules{UnverifiedRule::noteLengthUnit});
  const SongBlockResult changed = decodedOk(workedExampleFile({"S3", 0x64, {0x1C}, tempoSample(384, {600}), "", "", ""}));
  EXPECT_EQ(changed.unverifiedRules, (Rules{UnverifiedRule::noteLengthUnit, UnverifiedRule::tempoChangeMeaning}));
  ASSERT_EQ(changed.tempoChanges.size(), 1u);
  EXPECT_EQ(changed.tempoChanges[0].track, 1);
  // value keeps the stored per mille; bpm is 100 * 600 / 1000 = 60, taken from the first tempo
  // 0x64.
  EXPECT_EQ(changed.tempoChanges[0].value, 600);
  EXPECT_DOUBLE_EQ(changed.tempoChanges[0].bpm, 60.0);
}

TEST(SongBlockEvents, EveryEventKindWithShortAndLongForms) {
  // Lengths are four ticks per unit: 10 gives 40, 300 gives 1200, 0 gives 0 and 2047 gives 8188.
  // The deltas bring the ticks to 5, then 205, then 236.
  const Bytes body = join({shortDelta(5), shortNote(10, 60, 100),  // 40 ticks
                           delta(200), longNote(300, 62, 90),      // 1200 ticks
                           program(12), control(7, 101), pressure(55), polyPressure(62, 40), pitchBend(8197),
                           tempo(1500), {0xF5, 0xF8},  // a measure mark and a no-op
                           shortDelta(31), shortNote(0, 64, 0), longNote(2047, 65, 127)});
  // Track 3 plays on channel byte 9, so the track number and its channel are checked as separate
  // fields.
  const SongBlockResult song = decodedOk(SongBlockBuilder().channel(3, 9).track(3, body).build());
  ASSERT_EQ(song.tracks.size(), 1u);
  const SongTrack& track = song.tracks[0];
  EXPECT_EQ(track.number, 3);
  EXPECT_EQ(track.channel, 9);
  EXPECT_EQ(eventsText(track.events),
            "5 note 60/100 len 40; 205 note 62/90 len 1200; 205 program 12; 205 cc 7=101; 205 pressure 55; "
            "205 poly 62=40; 205 bend 8197; 236 note 64/0 len 0; 236 note 65/127 len 8188");
  // tempo(1500) against the default first tempo of 600000 gives 600000 * 1000 / 1500 = 400000 at
  // tick 205.
  EXPECT_EQ(tempoText(song), "0 600000; 205 400000");
  // The two marks add no event and no unknown byte.
  EXPECT_EQ(track.marks, 2u);
  EXPECT_EQ(track.unknownBytes, 0u);
}

TEST(SongBlockEvents, UnknownBytesAreSkippedOneAtATimeAndCounted) {
  struct Case {
    const char* name;
    Bytes body;
    std::string events;
    std::size_t unknown;
  };
  const std::vector<Case> cases{
      {"undefined lead bytes", {0xE5, 0x7F, 0xF4, 0xF6, 0xF7, 0xF9, 0xFF, 0x00, 0xC1, 0x3C, 0x40}, "0 note 60/64 len 4", 8},
      // FB's second byte has bit 7 set: FB alone is skipped, 80 is then a
      // zero delta and 10 an unknown byte.
      {"a data byte with bit 7 set", {0xFB, 0x80, 0x10, 0xC1, 0x3C, 0x40}, "0 note 60/64 len 4", 2},
      {"a note whose velocity has bit 7 set", {0xC1, 0x3C, 0xC0, 0x3D, 0x40}, "0 note 61/64 len 0", 2},
      {"a long delta whose low byte has bit 7 set", {0xA1, 0x81, 0xC1, 0x3C, 0x40}, "1 note 60/64 len 4", 1},
  };
  // With a single track, the track's own count and the song-wide skipped.inTracks must agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongBlockResult song = decodedOk(SongBlockBuilder().track(1, c.body).build());
    ASSERT_EQ(song.tracks.size(), 1u);
    EXPECT_EQ(eventsText(song.tracks[0].events), c.events);
    EXPECT_EQ(song.tracks[0].unknownBytes, c.unknown);
    EXPECT_EQ(song.skipped.inTracks, c.unknown);
  }
}

TEST(SongBlockEvents, TracksComeFromTheDataAndTheUsedBits) {
  // Track 2 is flagged with no data, track 5 has data without its bit, track
  // 9 sits in the second byte of bits; each plays on its own channel.
  SongBlockBuilder builder;
  builder.track(1, shortNote(1, 60, 64)).track(5, shortNote(1, 64, 64)).track(9, shortNote(1, 62, 64));
  builder.flag({2}).channel(9, 4).byteAt(0x2A, 0x03);  // clears track 5's bit again
  const SongBlockResult song = decodedOk(builder.build());
  // Four tracks in ascending number: every track that holds data or has its used bit set.
  ASSERT_EQ(song.tracks.size(), 4u);
  EXPECT_EQ(song.tracks[0].number, 1);
  EXPECT_EQ(song.tracks[1].number, 2);
  EXPECT_TRUE(song.tracks[1].flagged);
  // flagged comes from the used bit and framed from a frame in the track data. Track 2 has the bit
  // but no frame; track 5 is the reverse.
  EXPECT_FALSE(song.tracks[1].framed);
  EXPECT_TRUE(song.tracks[1].events.empty());
  EXPECT_EQ(song.tracks[2].number, 5);
  EXPECT_FALSE(song.tracks[2].flagged);
  EXPECT_TRUE(song.tracks[2].framed);
  EXPECT_EQ(song.tracks[3].number, 9);
  EXPECT_EQ(song.tracks[3].channel, 4);
  // Only track 5 draws a warning; a flagged track without data is not warned about.
  EXPECT_EQ(joined(song.warnings), "Track 5 holds data but is not marked as used; it is decoded all the same.");
}

TEST(SongBlockEvents, BytesBetweenTracksAreSkippedAndCounted) {
  const SongBlockResult song = decodedOk(
      SongBlockBuilder().flag({1, 2}).rawTrackData({0xF0, 0x00, 0xF2, 0x7F, 0xF2, 0xF8, 0xF0, 0x01, 0xF2, 0xF1}).build());
  // Bytes outside any frame count in betweenTracks, not inTracks, and both tracks are still
  // decoded.
  EXPECT_EQ(song.skipped.betweenTracks, 3u);
  EXPECT_EQ(song.tracks.size(), 2u);
}

TEST(SongBlockTiming, BarLengthsFollowEveryDenominator) {
  // 4/4, 3/8, 6/16, 5/16, 4/2 and 21/16, then 4/4 again; a note at bar 7.
  SongBlockBuilder builder;
  builder.bars(2, 2, signatureCode(3, 8)).bars(3, 3, signatureCode(6, 16)).bars(4, 4, signatureCode(5, 16));
  builder.bars(5, 5, signatureCode(4, 2)).bars(6, 6, signatureCode(21, 16));
  // delta(2064) puts the note at the first tick of bar 7, the sum of the six bar lengths before
  // it.
  builder.track(1, join({delta(2064), shortNote(10, 60, 64)}));
  const SongBlockResult song = decodedOk(builder.build());
  // At 96 ticks per quarter, 4/4 is 384, 3/8 is 144 (384 to 528), 6/16 is 144, 5/16 is 120, 4/2 is
  // 768 (792 to 1560) and 21/16 is 504, ending at 2064.
  EXPECT_EQ(signaturesText(song), "4/4 0; 3/8 384; 6/16 528; 5/16 672; 4/2 792; 21/16 1560; 4/4 2064");
  // bar is the 1-based bar where the signature starts, kept beside its tick.
  EXPECT_EQ(song.timeSignatures[2].bar, 3);
  EXPECT_EQ(eventsText(song.tracks[0].events), "2064 note 60/64 len 40");
  EXPECT_EQ(song.bars, 7);
  EXPECT_TRUE(song.unverifiedRules.count(UnverifiedRule::timeSignatureCode));
}

TEST(SongBlockTiming, CodesGiveTheirSignatures) {
  struct Case {
    std::uint8_t code;
    const char* signature;
  };
  const Case cases[] = {{0x04, "1/4 0"}, {0x0C, "2/4 0"}, {0x14, "3/4 0"}, {0x1C, "4/4 0"}, {0x12, "3/8 0"},
                        {0x2A, "6/8 0"}, {0x01, "1/16 0"}, {0xA1, "21/16 0"}, {0x1E, "4/2 0"}, {0xFE, "32/2 0"}};
  for (const Case& c : cases) {
    // bars(1, 999, code) fills the whole table with one code, so exactly one signature appears, at
    // tick 0.
    const SongBlockResult song = decodedOk(SongBlockBuilder().bars(1, 999, c.code).build());
    EXPECT_EQ(signaturesText(song), c.signature) << int(c.code);
  }
}

TEST(SongBlockTiming, TempoChangesArePerMilleOfTheFirstTempo) {
  struct Case {
    const char* name;
    std::uint8_t stored;
    std::vector<int> changes;
    std::string tempos;
    bool zeroRule;
    std::size_t warnings;
  };
  const std::vector<Case> cases{
      {"stored 0 plays at 120", 0, {500}, "0 500000; 0 1000000", true, 0},
      {"relative to the first tempo, not the last", 120, {500, 500}, "0 500000; 0 1000000; 0 1000000", false, 0},
      {"fractional BPM is kept", 100, {955}, "0 600000; 0 628272", false, 0},
      {"a change MIDI cannot hold is left out", 120, {0, 1, 2000}, "0 500000; 0 250000", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body;
    for (const int value : c.changes) {
      const Bytes change = tempo(value);
      body.insert(body.end(), change.begin(), change.end());
    }
    // Changes are measured against the first tempo. 955 per mille of 600000 is 600000 * 1000 / 955
    // = 628272.25, stored as 628272. With stored 120, both 500 changes give 1000000 rather than
    // compounding to 2000000.
    const SongBlockResult song = decodedOk(SongBlockBuilder().tempo(c.stored).track(1, body).build());
    EXPECT_EQ(tempoText(song), c.tempos);
    // zeroSongTempo is flagged for the stored tempo 0, which is read as 120 BPM (500000).
    EXPECT_EQ(song.unverifiedRules.count(UnverifiedRule::zeroSongTempo) == 1, c.zeroRule);
    // Per mille 0 has no finite value, and 1 would need 500000000 microseconds, beyond MIDI's
    // 24-bit tempo maximum of 16777215. Each gives a warning and no change; 2000 gives 250000.
    EXPECT_EQ(song.warnings.size(), c.warnings) << joined(song.warnings);
  }
}

TEST(SongBlockPatterns, ChainWithARepeatUnfoldsOntoTheTimeline) {
  SongBlockBuilder builder;
  // Pattern notes land on track 16, which is expected framed and on channel byte 10. Track 1 keeps
  // its own note apart from them.
  builder.flag({16}).channel(16, 10).track(1, shortNote(1, 48, 64));
  builder.pattern(1, signatureCode(4, 4), 1, shortNote(10, 36, 100));
  // Pattern 2 is 3/4 for 2 bars, 576 ticks per play. Its note and its tempo change both sit 96
  // ticks into each play.
  builder.pattern(2, signatureCode(3, 4), 2, join({delta(96), shortNote(5, 38, 90), tempo(500)}));
  builder.pattern(3, signatureCode(2, 4), 1, {});  // empty: time passes, nothing plays
  // 1, then [2] played 2 + 1 times, then 3 and 1.
  builder.chain({0x01, 0x80, 0x02, 0x82, 0x03, 0x01});
  const SongBlockResult song = decodedOk(builder.build());

  std::string plays;
  for (const SongPatternPlay& play : song.patternPlays) {
    plays += (plays.empty() ? "" : "; ") + std::to_string(play.pattern) + "@" + std::to_string(play.tick);
  }
  // Each play starts where the previous one ended: 384 after pattern 1's 4/4 bar, then 576 per
  // play of pattern 2 (960, 1536, 2112), then 192 after pattern 3's 2/4 bar (2304).
  EXPECT_EQ(plays, "1@0; 2@384; 2@960; 2@1536; 3@2112; 1@2304");
  const SongTrack* patternTrack = trackOf(song, 16);
  ASSERT_NE(patternTrack, nullptr);
  EXPECT_EQ(patternTrack->channel, 10);
  EXPECT_TRUE(patternTrack->framed);
  // Notes shift by their play's start: 384 + 96 = 480, 960 + 96 = 1056, and 1536 + 96 = 1632.
  EXPECT_EQ(eventsText(patternTrack->events),
            "0 note 36/100 len 40; 480 note 38/90 len 20; 1056 note 38/90 len 20; 1632 note 38/90 len 20; "
            "2304 note 36/100 len 40");
  // Every play of pattern 2 repeats its tempo(500), giving 1200000 three times, each credited to
  // track 16.
  EXPECT_EQ(tempoText(song), "0 600000; 480 1200000; 1056 1200000; 1632 1200000");
  EXPECT_EQ(song.tempoChanges[0].track, 16);
  ASSERT_EQ(song.patterns.size(), 3u);
  EXPECT_EQ(song.patterns[1].bars, 2);
  EXPECT_EQ(song.patterns[1].numerator, 3);
  // Pattern 3 was written with no data, so its start and end pointers coincide.
  EXPECT_EQ(song.patterns[2].start, song.patterns[2].end);
  // 2304 + 384 = 2688, the end of the last play of pattern 1.
  EXPECT_EQ(song.endTick, 2688);
  EXPECT_TRUE(song.unverifiedRules.count(UnverifiedRule::patternRepeatCount));
  EXPECT_TRUE(song.unverifiedRules.count(UnverifiedRule::patternLayout));
  EXPECT_FALSE(song.unverifiedRules.count(UnverifiedRule::freePatternReference));
}

TEST(SongBlockPatterns, NestedRepeatsFreeEntriesAndCodesThatNameNothing) {
  SongBlockBuilder builder;
  builder.flag({16});
  builder.pattern(1, 0x1C, 1, shortNote(1, 36, 64)).pattern(2, 0x1C, 1, shortNote(1, 38, 64));
  // A stray repeat end, (([1] x2) 2) x2, free pattern 5, then 00, 70 and E4
  // that name nothing, and a repeat that never ends.
  builder.chain({0x85, 0x80, 0x80, 0x01, 0x81, 0x02, 0x81, 0x05, 0x00, 0x70, 0xE4, 0x80, 0x02});
  const SongBlockResult song = decodedOk(builder.build());
  std::string plays;
  for (const SongPatternPlay& play : song.patternPlays) {
    plays += (plays.empty() ? "" : " ") + std::to_string(play.pattern) + "@" + std::to_string(play.tick);
  }
  // The nested repeat unfolds to 1 1 2 1 1 2, 384 ticks each. Free pattern 5 adds no play, and the
  // unended repeat plays 2 once at 2304.
  EXPECT_EQ(plays, "1@0 1@384 2@768 1@1152 1@1536 2@1920 2@2304");
  // The stray repeat end plus the three codes that name nothing make 4 skipped chain bytes. The
  // free reference is flagged as a rule, not counted here.
  EXPECT_EQ(song.skipped.inChain, 4u);
  EXPECT_TRUE(song.unverifiedRules.count(UnverifiedRule::freePatternReference));
  EXPECT_EQ(joined(song.warnings), "1 repeat(s) of the pattern chain never end; their sections play once.");
}

TEST(SongBlockPatterns, UnfoldingIsBounded) {
  SongBlockBuilder steps;
  // Pattern 1 has zero bars and no data, so unfolding never advances the tick; only the step count
  // stops it.
  steps.pattern(1, 0x1C, 0, {});
  Bytes deep(20, 0x80);
  deep.push_back(0x01);
  // Twenty nested openings around pattern 1, followed by twenty E3 codes. The decoder must report
  // invalid instead of building the whole timeline.
  deep.insert(deep.end(), 20, 0xE3);
  steps.chain(deep);
  const SongBlockResult endless = decodeSongBlock(steps.build());
  EXPECT_EQ(endless.status, SongBlockStatus::invalid);
  EXPECT_EQ(joined(endless.reasons), "The pattern chain unfolds to more than 100000 steps.");

  Bytes manyNotes;
  // Each play of this pattern brings 600 notes, so the event limit, not the step limit, is the one
  // reported.
  for (int i = 0; i < 600; ++i) manyNotes.insert(manyNotes.end(), {0xC1, 0x3C, 0x40});
  SongBlockBuilder events;
  events.pattern(1, 0x1C, 1, manyNotes).chain({0x80, 0x80, 0x01, 0xE3, 0xE3});
  const SongBlockResult huge = decodeSongBlock(events.build());
  EXPECT_EQ(huge.status, SongBlockStatus::invalid);
  EXPECT_EQ(joined(huge.reasons), "The pattern chain unfolds to more than 1000000 events.");
}

TEST(SongBlockContainers, TheSameSongInEveryKindOfFile) {
  const Bytes song = SongBlockBuilder()
                         .name("WRAPPED")
                         .track(1, join({shortNote(10, 60, 64), delta(96), control(1, 64)}))
                         .track(2, join({delta(384), shortNote(3, 67, 80)}))
                         .build();
  struct Case {
    const char* name;
    Bytes file;
    SongContainer container;
    std::size_t offset;
    bool positionRule;
  };
  // 100 bytes of 0x5A come before the block, so the block can be found only by searching for its
  // marker.
  Bytes junkFirst(100, 0x5A);
  junkFirst.insert(junkFirst.end(), song.begin(), song.end());
  const std::vector<Case> cases{
      {"one-song", song, SongContainer::oneSong, 0, false},
      {"sequencer-all", sequencerAllFile(song), SongContainer::sequencerAll, 0x400, false},
      {"All Data, song at 0x800", allDataFile(song, 0x800), SongContainer::allData, 0x800, false},
      {"All Data behind a larger synth part", allDataFile(song, 0x4400), SongContainer::allData, 0x4400, true},
      {"unknown file", junkFirst, SongContainer::other, 100, true},
  };
  // The decoded song must be the same in every container; only container, blockOffset and the
  // songBlockPosition rule vary.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongBlockResult decoded = decodedOk(c.file);
    EXPECT_EQ(decoded.container, c.container);
    EXPECT_EQ(decoded.blockOffset, c.offset);
    EXPECT_EQ(decoded.unverifiedRules.count(UnverifiedRule::songBlockPosition) == 1, c.positionRule);
    EXPECT_EQ(decoded.name, "WRAPPED");
    ASSERT_EQ(decoded.tracks.size(), 2u);
    EXPECT_EQ(eventsText(decoded.tracks[0].events), "0 note 60/64 len 40; 96 cc 1=64");
    // Track 2's note comes after delta 384, with 3 length units, that is 12 ticks.
    EXPECT_EQ(eventsText(decoded.tracks[1].events), "384 note 67/80 len 12");
  }
}

TEST(SongBlockContainers, TheFirstWholeMarkerIsTheBlock) {
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
      {"COM-KSEQ", 0},
      {"xxCOM-KSEQ", 2},
      {"COM-KSE", std::nullopt},
      {"-COM-KSEQ", 1},                   // a "-" before the first place a marker fits
      {"COM-COM-KSEQ", 4},                // a part of the marker, then the whole one
      {"---COM-KSEQ--COM-KSEQ", 3},       // the first of two
      {"xxxxCOM-KSEX-KSEQ", std::nullopt},
      {"xxxxxxxCOM-KSE", std::nullopt},   // cut off by the end of the file
      {"COM-KSEQ\xF0\x43", 0},
  };
  // findSongBlock returns the offset of the first whole "COM-KSEQ", or nullopt. Partial markers
  // and a marker cut off by the file's end do not count; the bytes after the marker are not needed
  // for a match.
  for (const auto& [text, offset] : cases) EXPECT_EQ(findSongBlock(bytesOf(text)), offset) << text;

  // Beside the plain search, over bytes dense in the marker's letters.
  std::mt19937 random(77);
  const std::string letters = "COM-KSEQ";
  for (int round = 0; round < 200; ++round) {
    Bytes file(random() % 300);
    for (auto& byte : file) byte = static_cast<std::uint8_t>(letters[random() % letters.size()]);
    // Even rounds with a long enough file get the marker copied in at a random place, so about
    // half the rounds hold a certain match.
    if (file.size() >= letters.size() && round % 2 == 0) {
      std::copy(letters.begin(), letters.end(), file.begin() + random() % (file.size() - letters.size() + 1));
    }
    // std::search finds the first occurrence; findSongBlock must agree with it, including on
    // nullopt.
    const auto plain = std::search(file.begin(), file.end(), letters.begin(), letters.end());
    const std::optional<std::size_t> expected =
        plain == file.end() ? std::nullopt : std::optional<std::size_t>(plain - file.begin());
    EXPECT_EQ(findSongBlock(file), expected) << round;
  }
}

TEST(SongBlockContainers, FilesWithoutASongBlock) {
  // An empty file, text without the marker, 5000 bytes of 0xF8, and two cut markers each give
  // notFound with the same single reason.
  for (const Bytes& file : {Bytes{}, bytesOf("SY1_SEQALL"), Bytes(5000, 0xF8), bytesOf("COM-KSEXCOM-KSE")}) {
    const SongBlockResult song = decodeSongBlock(file);
    EXPECT_EQ(song.status, SongBlockStatus::notFound);
    EXPECT_EQ(joined(song.reasons), "No song block marker (COM-KSEQ) in the file.");
  }
}

// Each case breaks one rule of the structure; the block must be refused with
// a reason that names the problem.
TEST(SongBlockValidation, BrokenStructuresAreRefusedWithAReason) {
  // withTrackData flags track 1 and places the raw bytes at the start of the track data, 0xC00 in
  // the reasons.
  const auto withTrackData = [](const Bytes& data) { return SongBlockBuilder().flag({1}).rawTrackData(data).build(); };
  // Truncates a copy, so plain stays whole for the other cases.
  const auto cut = [](Bytes file, std::size_t size) {
    file.resize(size);
    return file;
  };
  const Bytes plain = SongBlockBuilder().track(1, join({shortNote(1, 60, 64), delta(500), shortNote(1, 62, 64)})).build();
  Bytes wrongMagic = plain;
  wrongMagic[8] = 'X';
  Bytes noChainEnd = plain;
  // Overwrites the area up to 0xC00 with 0x01, so no FF ends the chain before the track data.
  std::fill(noChainEnd.begin() + 0x7A1, noChainEnd.begin() + 0xC00, 0x01);
  Bytes badPointer = SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).build();
  // This and the following files are valid one-pattern builds with a single byte changed, so the
  // expected reason can come only from that byte.
  badPointer[0x426 + 7] = 0x02;
  Bytes shiftedPointer = SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).build();
  shiftedPointer[0x426 + 8] += 1;
  Bytes backwards = SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).build();
  backwards[0x426 + 5] = 0x20;
  Bytes farPointer = SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).build();
  farPointer[0x426 + 6] = 0x7F;
  Bytes longArea = SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).build();
  longArea[0x423] = 0x08;

  struct Case {
    const char* name;
    Bytes file;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"marker without the rest of the magic", wrongMagic,
       "The song block marker at 0x0 is not followed by \"SY1_SEQ \"."},
      {"header cut short", cut(plain, 0x800),
       "The song block at 0x0 is cut off: its header needs 3072 bytes and the file holds 2048 from there."},
      {"block cut inside a track", cut(plain, 0xC05), "Track 1 at 0xC00 runs to the end of the file without its F2."},
      {"event cut by the end of the file", cut(withTrackData({0xF0, 0x00, 0xD0, 0x10}), 0xC04),
       "Track 1 at 0xC00: the event at 0xC02 is cut off by the end of the file."},
      {"frame header cut", cut(withTrackData({0xF0}), 0xC01),
       "The frame header at 0xC00 is cut off by the end of the file."},
      {"no end byte", withTrackData({0xF0, 0x00, 0xF2}),
       "The track data runs to the end of the file without the end byte F1."},
      {"track not closed before the next", withTrackData({0xF0, 0x00, 0xC1, 0x3C, 0x40, 0xF0, 0x01, 0xF2, 0xF1}),
       "Track 1 at 0xC00 is not closed (F2) before the next frame at 0xC05."},
      {"track not closed before the end byte", withTrackData({0xF0, 0x00, 0xC1, 0x3C, 0x40, 0xF1}),
       "Track 1 at 0xC00 is not closed (F2) before the end byte F1 at 0xC05."},
      {"tracks out of order", withTrackData({0xF0, 0x01, 0xF2, 0xF0, 0x00, 0xF2, 0xF1}),
       "Track 1 at 0xC03 follows track 2; tracks come in ascending order, each once."},
      {"a track twice", withTrackData({0xF0, 0x00, 0xF2, 0xF0, 0x00, 0xF2, 0xF1}),
       "Track 1 at 0xC03 follows track 1; tracks come in ascending order, each once."},
      {"no such track", withTrackData({0xF0, 0x10, 0xF2, 0xF1}), "The frame header F0 10 at 0xC00 names no track."},
      {"a track after the pattern area", withTrackData({0xF0, 0x0F, 0xF2, 0xF0, 0x02, 0xF2, 0xF1}),
       "Track 3 at 0xC03 follows the pattern area; tracks come before it."},
      {"pattern frame not closed", withTrackData({0xF0, 0x0F, 0xC1, 0x3C, 0x40, 0xF1}),
       "The pattern frame at 0xC00 is not closed (F2) before the end byte F1 at 0xC05."},
      {"pattern area without its end byte", withTrackData({0xF0, 0x0F, 0xF2}),
       "The pattern area runs to the end of the file without the end byte F1."},
      {"channel out of range", SongBlockBuilder().channel(5, 0x10).build(),
       "Track 5 has the MIDI channel byte 0x10 (0-15 are channels 1-16)."},
      {"undefined time-signature codes", SongBlockBuilder().bars(3, 4, 0x1B).bars(9, 9, 0x00).build(),
       "The time-signature table holds 3 undefined code(s), the first in bar 3 (0x1B)."},
      {"tempo MIDI cannot hold", SongBlockBuilder().tempo(3).build(),
       "The song tempo 3 BPM is slower than MIDI can hold."},
      {"pattern status neither free nor written", SongBlockBuilder().byteAt(0x426 + 4 * 9, 0x02).build(),
       "Pattern 5 has status 0x02 (0 is free, 1 is written)."},
      {"pattern with an undefined signature", SongBlockBuilder().pattern(2, 0x1D, 1, {}).build(),
       "Pattern 2 has the undefined time-signature code 0x1D."},
      {"pointer with a middle byte above 1", badPointer,
       "Pattern 1 has a pointer whose middle byte is neither 0 nor 1."},
      {"pattern ending before it starts", backwards, "Pattern 1 ends (0x5) before it starts (0x20)."},
      {"pointers that frame nothing", shiftedPointer,
       "Pattern 1's pointers (0x0 to 0x6 from the pattern area) do not frame one pattern."},
      {"pointer past the end of the file", farPointer, "Pattern 1 points past the end of the file."},
      {"pattern area longer than the file", longArea, "The pattern-area length 0x1006 runs past the end of the file."},
      {"pattern data but no pattern area",
       SongBlockBuilder().pattern(1, 0x1C, 1, shortNote(1, 36, 64)).rawTrackData({0xF1}).build(),
       "Pattern 1 is written with data, but the song has no pattern area."},
      {"chain without its end byte", noChainEnd, "The pattern chain has no end byte (FF) before the track data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongBlockResult song = decodeSongBlock(c.file);
    // The joined reasons must equal the one expected reason exactly, so an extra reason also fails
    // the case.
    EXPECT_EQ(song.status, SongBlockStatus::invalid);
    EXPECT_EQ(joined(song.reasons), c.reason);
  }
}

TEST(SongBlockValidation, EveryHeaderProblemIsListed) {
  // Three faults: the channel bytes 0x20 and 0x7F and the code 0x03 in bar 5.
  const SongBlockResult song = decodeSongBlock(SongBlockBuilder().channel(1, 0x20).channel(2, 0x7F).bars(5, 5, 0x03).build());
  EXPECT_EQ(song.status, SongBlockStatus::invalid);
  // Validation keeps going after the first fault. Each bad channel gets its own reason, and the
  // signature table gets one.
  EXPECT_EQ(song.reasons.size(), 3u) << joined(song.reasons);
}

TEST(SongBlockValidation, NameBytesOutsidePrintableAsciiAreShownAndWarned) {
  // The literal is split after \x7F because the hex escape would otherwise absorb the following B;
  // the explicit length 7 keeps the trailing spaces.
  const SongBlockResult song = decodedOk(SongBlockBuilder().name(std::string(" A\x7F" "B\x01  ", 7)).build());
  // Spaces at both ends are dropped, and the two bytes outside printable ASCII become '?'.
  EXPECT_EQ(song.name, "A?B?");
  EXPECT_EQ(joined(song.warnings), "The song name holds 2 byte(s) outside printable ASCII, shown as '?'.");
}

TEST(SongBlockDebug, RecordFieldsForEachOutcome) {
  const SongBlockResult decoded =
      decodedOk(SongBlockBuilder().name("SONG").track(1, join({shortNote(1, 60, 64), tempo(500), {0xE5}})).build());
  const Json json = toJson(decoded);
  // The keys are compared in order, so adding or moving a field of the record breaks this check.
  EXPECT_EQ(testing::keysOf(json),
            (std::vector<std::string>{"decoder", "status", "container", "songBlockOffset", "name", "tempo", "bars",
                                      "endTick", "notes", "tracks", "tempoChanges", "timeSignatures", "patterns",
                                      "skippedBytes", "unverifiedRules"}));
  EXPECT_EQ(json["decoder"], "song-block");
  EXPECT_EQ(json["status"], "decoded");
  EXPECT_EQ(json["container"], "one-song");
  EXPECT_EQ(json["tracks"][0],
            (Json{{"track", 1}, {"midiChannel", 1}, {"flagged", true}, {"framed", true}, {"notes", 1},
                  {"controlChanges", 0}, {"programChanges", 0}, {"polyPressure", 0}, {"channelPressure", 0},
                  {"pitchBends", 0}, {"unknownBytes", 1}, {"marks", 0}}));
  EXPECT_EQ(json["tempoChanges"][0],
            (Json{{"tick", 0}, {"track", 1}, {"value", 500}, {"bpm", 50.0}, {"microsecondsPerQuarter", 1200000}}));
  EXPECT_EQ(json["skippedBytes"]["total"], 1);
  EXPECT_EQ(json["unverifiedRules"], (Json{"noteLengthUnit", "tempoChangeMeaning"}));

  const SongBlockResult invalid = decodeSongBlock(SongBlockBuilder().channel(1, 0x20).build());
  // An invalid result keeps only the identifying keys plus its reasons. A not-found result also
  // drops songBlockOffset, since no block was located.
  EXPECT_EQ(testing::keysOf(toJson(invalid)),
            (std::vector<std::string>{"decoder", "status", "reasons", "container", "songBlockOffset"}));
  EXPECT_EQ(toJson(invalid)["status"], "invalid");
  const SongBlockResult missing = decodeSongBlock(Bytes(64, 0));
  EXPECT_EQ(testing::keysOf(toJson(missing)), (std::vector<std::string>{"decoder", "status", "reasons", "container"}));
  EXPECT_EQ(toJson(missing)["status"], "not_found");
}

TEST(SongBlockDebug, TextSaysWhatWasDecodedAndSkipped) {
  SongBlockBuilder builder;
  builder.name("DEMO").tempo(120).channel(2, 9).flag({16});
  builder.track(2, join({shortNote(1, 36, 100), control(7, 90), {0xE5, 0xE6}, pitchBend(8192)}));
  builder.pattern(1, 0x1C, 2, shortNote(1, 40, 64)).chain({0x80, 0x01, 0x81, 0x00});
  const SongBlockResult song = decodedOk(sequencerAllFile(builder.build()));
  // channel=10 is channel byte 9 plus one. The 3 notes are track 2's one note and pattern 1's note
  // played twice, which also gives 4 bars. The 3 skipped bytes are E5 and E6 in track 2 and one
  // chain code.
  EXPECT_EQ(songDebugText(song),
            "Decoder: song block\n"
            "Status: decoded\n"
            "Container: sequencer-all, song block at 0x400\n"
            "Song: \"DEMO\"\n"
            "Tempo: 120 BPM (stored 120)\n"
            "Length: 4 bars\n"
            "Tracks: 2, notes: 3\n"
            "  track=2 channel=10 notes=1 controllers=1 programs=0 pressure=0 bends=1 unknown=2\n"
            "  track=16 channel=16 notes=2 controllers=0 programs=0 pressure=0 bends=0 unknown=0\n"
            "Tempo changes: 0\n"
            "Time signatures: 1\n"
            "Patterns: 1 written, 2 plays\n"
            "Skipped bytes: 3 (in tracks 2, between tracks 0, in patterns 0, in chain 1)\n"
            "Unverified rules: noteLengthUnit, patternRepeatCount, patternLayout");

  // F0 00 followed directly by F1 leaves track 1 unclosed. The text for an invalid result gives
  // the reason and ends with the container line.
  const SongBlockResult invalid = decodeSongBlock(SongBlockBuilder().rawTrackData({0xF0, 0x00, 0xF1}).build());
  EXPECT_EQ(songDebugText(invalid),
            "Decoder: song block\n"
            "Status: invalid\n"
            "Reason: Track 1 at 0xC00 is not closed (F2) before the end byte F1 at 0xC02.\n"
            "Container: one-song, song block at 0x0");
}

}  // namespace
}  // namespace vexmoor
