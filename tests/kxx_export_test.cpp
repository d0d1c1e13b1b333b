/*
 * Tests the path from a Kxx file name and bytes to a clean MIDI file. It covers the Kxx name test
 * and collision-free naming across one source, and the short result for files rejected before
 * decoding. Full exports have their status, debug text and debug JSON checked, and their MIDI
 * bytes read back with the independent checker. The last test pins jsToFixed, which prints the
 * debug scores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "checkers/check_midi.hpp"
#include "support/files.hpp"
#include "support/json_keys.hpp"
#include "vexmoor/common/js_to_fixed.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/sequence/midi_validator.hpp"

namespace vexmoor {
namespace {

using testing::bytesOf;
using testing::checkedNote;
using testing::checkMidiBytes;
using testing::MidiCheck;

// A MIDI export copies no Kxx file, so its debug texts say where the original is.
const std::string kOriginalNote =
    "Original Yamaha file not copied by this export: it stays in the source and in any backup package.";

// The zero tail pads up to size and never shortens, keeping each stream at or above the 16 bytes
// the exporter needs (15 is rejected below).
Bytes withZeroTail(Bytes bytes, std::size_t size) {
  bytes.resize(std::max(bytes.size(), size), 0x00);
  return bytes;
}

// The notes the file must hold for a list of (tick, note, velocity, duration)
// on one channel: note-ons and note-offs by tick, note-offs first at a tick.
Json expectedTrack(int channel, const std::vector<std::array<int, 4>>& notes) {
  // Velocity 0 becomes 1, as the decoder writes it. The stable sort orders by tick, puts a
  // note-off before a note-on at the same tick, and keeps insertion order for full ties.
  std::vector<std::pair<std::int64_t, Json>> events;
  for (const auto& [tick, number, velocity, duration] : notes) {
    events.emplace_back(tick, checkedNote(tick, "noteOn", channel, number, std::max(1, velocity)));
    events.emplace_back(tick + duration, checkedNote(tick + duration, "noteOff", channel, number, 0));
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second["type"] == "noteOff" && b.second["type"] != "noteOff";
  });
  Json list = Json::array();
  for (const auto& event : events) list.push_back(event.second);
  return list;
}

// A Kxx name ends in a dot, K or k, and exactly two digits after the folder part, with either
// slash accepted. Such names drop folder and extension for .mid. Any other name keeps its whole
// text, folder included as DIR/ shows, and gains .mid. An empty stem is allowed, so .K01 becomes
// .mid.
TEST(KxxNames, KxxTestAndCleanName) {
  struct Case {
    std::string name;
    bool kxx;
    std::string clean;
  };
  const Case cases[] = {
      {"SONG.K01", true, "SONG.mid"},       {"song.k99", true, "song.mid"},
      {"A/B/SONG.K01", true, "SONG.mid"},   {"A\\B\\SONG.K01", true, "SONG.mid"},
      {"SONG.K1", false, "SONG.K1.mid"},    {"SONG.M01", false, "SONG.M01.mid"},
      {"SONG.KA1", false, "SONG.KA1.mid"},  {"K01", false, "K01.mid"},
      {".K01", true, ".mid"},               {"DIR/", false, "DIR/.mid"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isKxxName(c.name), c.kxx) << c.name;
    EXPECT_EQ(cleanMidiNameFor(c.name), c.clean) << c.name;
  }
}

// Only exact stems collide, so song and SONG stay apart. A shared stem gains the upper-cased
// extension, and a stem and extension shared across folders gains the folder with separators as
// underscores. If folders still match, as A/B, A\\B and A//B do, path order numbers them 2, 3 and
// on, skipping names other paths produce. So X\\T.K01 gets 3, because a real file owns 2.
TEST(KxxNames, NamesOfOneSourceNeverCollide) {
  using Names = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> paths;
    Names names;
  };
  const Case cases[] = {
      {{"SONG.K01", "SONG.K02", "OTHER.K01"},
       {{"SONG.K01", "SONG K01.mid"}, {"SONG.K02", "SONG K02.mid"}, {"OTHER.K01", "OTHER.mid"}}},
      {{"song.K01", "SONG.K02"}, {{"song.K01", "song.mid"}, {"SONG.K02", "SONG.mid"}}},
      {{"SONG.K01", "SONG.k02"}, {{"SONG.K01", "SONG K01.mid"}, {"SONG.k02", "SONG K02.mid"}}},
      // The same name and extension in different folders: the folder decides.
      {{"DISK/A/SONG.K01", "DISK/B/SONG.K01", "DISK/A/OTHER.K01"},
       {{"DISK/A/SONG.K01", "SONG K01 (DISK_A).mid"},
        {"DISK/B/SONG.K01", "SONG K01 (DISK_B).mid"},
        {"DISK/A/OTHER.K01", "OTHER.mid"}}},
      // A bare name keeps the plain form next to a foldered one.
      {{"SONG.K01", "SUB/SONG.K01"}, {{"SONG.K01", "SONG K01.mid"}, {"SUB/SONG.K01", "SONG K01 (SUB).mid"}}},
      // Folders that differ only in how they are written: numbered, in path order.
      {{"A/B/SONG.K01", "A\\B\\SONG.K01", "A//B/SONG.K01"},
       {{"A//B/SONG.K01", "SONG K01 (A_B).mid"},
        {"A/B/SONG.K01", "SONG K01 (A_B) 2.mid"},
        {"A\\B\\SONG.K01", "SONG K01 (A_B) 3.mid"}}},
      // A number never takes a name another path holds.
      {{"X/T.K01", "X\\T.K01", "T K01 (X) 2.K05"},
       {{"X/T.K01", "T K01 (X).mid"}, {"X\\T.K01", "T K01 (X) 3.mid"}, {"T K01 (X) 2.K05", "T K01 (X) 2.mid"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(assignCleanMidiNames(c.paths), c.names);
    // The order of the list does not matter.
    std::vector<std::string> reversed(c.paths.rbegin(), c.paths.rend());
    EXPECT_EQ(assignCleanMidiNames(reversed), c.names);
  }
}

// Both files stop before decoding: a name that fails the Kxx test is unsupported, and 15 bytes are
// too few. The result has two warnings, low confidence, no parser mode or track count, and debug
// text and JSON holding only source, clean name, status and reason.
TEST(KxxExport, RejectedBeforeDecodingGivesTheShortForm) {
  struct Case {
    std::string name;
    std::size_t size;
    std::string status;
    std::string reason;
  };
  const Case cases[] = {
      {"SONG.K1", 64, "unsupported", "Unsupported Yamaha native sequence extension for clean Kxx export."},
      {"SONG.K01", 15, "failed", "File is too small to analyze as a Yamaha Kxx sequence container."},
  };
  for (const Case& c : cases) {
    const KxxExportResult result = exportKxxToMidi(Bytes(c.size, 0xC4), c.name);
    EXPECT_EQ(nameOf(result.status), c.status);
    EXPECT_FALSE(result.midiBytes.has_value());
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"Experimental decoder", c.reason}));
    EXPECT_EQ(result.confidence, KxxConfidence::low);
    EXPECT_FALSE(result.parserMode.has_value());
    EXPECT_FALSE(result.tracksDecoded.has_value());
    const std::string clean = cleanMidiNameFor(c.name);
    EXPECT_EQ(result.debugText, "EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\n\nSource: " + c.name +
                                    "\nClean MIDI: " + clean + "\nStatus: " + c.status + "\nReason: " + c.reason +
                                    "\n" + kOriginalNote);
    EXPECT_EQ(jsonText(result.debugJson, 2),
              "{\n  \"warning\": \"EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\",\n  \"sourceFileName\": \"" + c.name +
                  "\",\n  \"cleanMidiFileName\": \"" + clean + "\",\n  \"status\": \"" + c.status +
                  "\",\n  \"reason\": \"" + c.reason + "\"\n}");
  }
}

// The sixteen text bytes form one event-density chunk, so the plan runs its three modes. Every
// byte is unknown and no note appears, so the decision is skipped_no_notes, the status failed, and
// the JSON has no midi or failureReason key. Strict-reference also reports 16, still under its
// stop at 25.
TEST(KxxExport, UnknownRawTextIsSkippedWithNoNotes) {
  const KxxExportResult result = exportKxxToMidi(bytesOf("KSEQ-UNKNOWN-RAW"), "DISK/RAW.K07");
  EXPECT_EQ(result.status, KxxExportStatus::failed);
  EXPECT_EQ(result.debugJson["decision"], "skipped_no_notes");
  EXPECT_EQ(result.debugJson["attempts"].size(), 3u);
  EXPECT_FALSE(result.debugJson.contains("midi"));
  EXPECT_FALSE(result.debugJson.contains("failureReason"));
  EXPECT_FALSE(result.midiBytes.has_value());
  EXPECT_FALSE(result.midiFormat.has_value());
  EXPECT_EQ(result.tracksDecoded, 0u);
  EXPECT_EQ(result.unknownEvents, 16u);
  EXPECT_EQ(result.debugText,
            "EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\n"
            "Source: DISK/RAW.K07\n"
            "Clean MIDI: RAW.mid\n"
            "Status: failed\n"
            "Selected chunk: chunk_001\n"
            "Selected parser mode: loose-resync\n"
            "Score: 0.000\n"
            "Confidence: low\n"
            "Notes decoded: 0\n"
            "Controllers decoded: 0\n"
            "Unknown events: 16\n"
            "MIDI format: -\n"
            "Controller status: candidate/unverified\n"
            "Tracks:\n"
            "Controlled attempts:\n"
            "  chunk_001 loose-resync score=0.000 notes=0 unknown=16 confidence=low\n"
            "  chunk_001 strict-reference score=0.000 notes=0 unknown=16 confidence=low\n"
            "  chunk_001 loose-marker score=0.000 notes=0 unknown=16 confidence=low\n" +
                kOriginalNote);
  EXPECT_EQ(result.warnings.size(), 7u);
  EXPECT_EQ(result.warnings.back(), "Controllers not fully verified");
}

// Notes on tracks 1 and 3, then silence.
const Bytes kTwoTrackStream{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0x84, 0xC4, 0x40, 0x64, 0x84, 0xF2,
                            0xF0, 0x02, 0xC8, 0x30, 0x50, 0x84, 0xC8, 0x32, 0x50, 0x84, 0xC8, 0x34, 0x50, 0xF2};

// Track 1's C4 notes last 16 ticks at velocity 0x64 = 100. After F2, F0 02 opens track 3 on
// channel 2, whose C8 notes last 8 × 4 = 32 ticks at velocity 0x50 = 80. Two tracks with notes
// give format 1, and channels are zero-based in the JSON but one-based in the debug text.
TEST(KxxExport, NotesOnTwoTracksGiveAFormatOneFile) {
  const KxxExportResult result = exportKxxToMidi(withZeroTail(kTwoTrackStream, 48), "SONG.K01");
  ASSERT_EQ(result.status, KxxExportStatus::success) << result.debugText;
  ASSERT_TRUE(result.midiBytes.has_value());
  EXPECT_EQ(result.midiFormat, 1);
  EXPECT_EQ(result.tracksDecoded, 2u);
  EXPECT_EQ(result.notesDecoded, 6u);
  EXPECT_EQ(result.cleanMidiFileName, "SONG.mid");

  // The JSON is compared as whole text, so key order and the fixed controller fields are part of
  // what must hold.
  const Json midi = result.debugJson["midi"];
  EXPECT_EQ(jsonText(midi, 0),
            "{\"format\":1,\"validation\":{\"valid\":true,\"reason\":\"MThd/MTrk/end-of-track present\"},"
            "\"trackCount\":2,\"trackStats\":["
            "{\"track\":1,\"channel\":0,\"notes\":3,\"controllerEvents\":0,\"unknownEvents\":0,\"suspectedRole\":\"unknown\"},"
            "{\"track\":3,\"channel\":2,\"notes\":3,\"controllerEvents\":0,\"unknownEvents\":0,\"suspectedRole\":\"unknown\"}],"
            "\"exportedControllerEvents\":false,\"controllerMappingConfidence\":\"low\","
            "\"controllerStatus\":\"candidate/unverified\"}");
  EXPECT_EQ(testing::keysOf(result.debugJson),
            (std::vector<std::string>{"warning", "sourceFileName", "cleanMidiFileName", "status", "decision",
                                      "confidence", "selected", "attempts", "midi"}));
  EXPECT_NE(result.debugText.find("\nMIDI format: 1\n"), std::string::npos);
  EXPECT_NE(result.debugText.find("\nTracks:\n"
                                  "  track=1 channel=1 notes=3 controllers=0 unknown=0 suspected=unknown\n"
                                  "  track=3 channel=3 notes=3 controllers=0 unknown=0 suspected=unknown\n"
                                  "Controlled attempts:\n"),
            std::string::npos)
      << result.debugText;

  const MidiCheck check = checkMidiBytes(*result.midiBytes);
  ASSERT_TRUE(check.ok) << check.problem;
  const Json& read = check.read;
  EXPECT_EQ(read["format"], 1);
  EXPECT_EQ(read["ticksPerQuarter"], 96);
  ASSERT_EQ(read["tracks"].size(), 2u);
  EXPECT_EQ(read["tracks"][0]["notes"], expectedTrack(0, {{0, 60, 100, 16}, {4, 62, 100, 16}, {8, 64, 100, 16}}));
  EXPECT_EQ(read["tracks"][1]["notes"], expectedTrack(2, {{0, 48, 80, 32}, {4, 50, 80, 32}, {8, 52, 80, 32}}));
}

// Padded to 16 bytes, the thirteen-byte chunk gives one track, format 0, and the 0.640 score the
// decoder test derives. In the second stream, F0 04 opens track 5 on channel 4 with only FC 05.
// That program change counts as a controller and still makes a second, note-free track ending at
// tick 0, so the file is format 1.
TEST(KxxExport, OneTrackGivesFormatZeroAndAControllerTrackAnEmptyChunk) {
  // The 13-byte chunk alone: one track.
  const Bytes oneTrack{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0x84, 0xC4, 0x40, 0x64};
  const KxxExportResult single = exportKxxToMidi(withZeroTail(oneTrack, 16), "ONE.K02");
  ASSERT_EQ(single.status, KxxExportStatus::success) << single.debugText;
  EXPECT_EQ(single.midiFormat, 0);
  EXPECT_NE(single.debugText.find("\nScore: 0.640\n"), std::string::npos) << single.debugText;
  const MidiCheck checkSingle = checkMidiBytes(*single.midiBytes);
  ASSERT_TRUE(checkSingle.ok) << checkSingle.problem;
  const Json& readSingle = checkSingle.read;
  EXPECT_EQ(readSingle["format"], 0);
  EXPECT_EQ(readSingle["tracks"][0]["notes"],
            expectedTrack(0, {{0, 60, 100, 16}, {4, 62, 100, 16}, {8, 64, 100, 16}}));

  // Notes on track 1 and only a program change on track 5.
  const Bytes withProgram{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0xF0, 0x04, 0xFC, 0x05};
  const KxxExportResult pair = exportKxxToMidi(withZeroTail(withProgram, 16), "PAIR.K03");
  ASSERT_EQ(pair.status, KxxExportStatus::success) << pair.debugText;
  EXPECT_EQ(pair.midiFormat, 1);
  EXPECT_NE(pair.debugText.find("  track=5 channel=5 notes=0 controllers=1 unknown=0 suspected=unknown"),
            std::string::npos);
  const MidiCheck checkPair = checkMidiBytes(*pair.midiBytes);
  ASSERT_TRUE(checkPair.ok) << checkPair.problem;
  const Json& readPair = checkPair.read;
  ASSERT_EQ(readPair["tracks"].size(), 2u);
  EXPECT_EQ(readPair["tracks"][0]["notes"], expectedTrack(0, {{0, 60, 100, 16}, {4, 62, 100, 16}}));
  EXPECT_EQ(readPair["tracks"][1]["notes"], Json::array());
  EXPECT_EQ(readPair["tracks"][1]["endTick"], 0);
}

// A skipped attempt still gets full debug outputs, track statistics and score included, with the
// MIDI format printed as -. Its status is lowConfidence rather than failed.
TEST(KxxExport, LowScoreKeepsTheDebugOutputsWithoutMidi) {
  // One note with velocity 0: 0.08 + 0 + 0.15 = 0.23.
  const KxxExportResult result = exportKxxToMidi(withZeroTail({0xF0, 0x00, 0xC4, 0x3C, 0x00}, 16), "LOW.K04");
  EXPECT_EQ(result.status, KxxExportStatus::lowConfidence);
  EXPECT_EQ(result.debugJson["decision"], "skipped_low_score");
  EXPECT_FALSE(result.midiBytes.has_value());
  EXPECT_FALSE(result.debugJson.contains("midi"));
  EXPECT_EQ(result.tracksDecoded, 1u);
  EXPECT_NE(result.debugText.find("\nScore: 0.230\n"), std::string::npos) << result.debugText;
  EXPECT_NE(result.debugText.find("\nMIDI format: -\n"), std::string::npos);
  EXPECT_NE(result.debugText.find("\n  track=1 channel=1 notes=1 controllers=0 unknown=0 suspected=unknown\n"),
            std::string::npos);
  // Scores are kept unrounded in the record.
  EXPECT_EQ(result.debugJson["selected"]["score"].get<double>(), result.debugJson["attempts"][0]["score"].get<double>());
}

// Track 1 repeats key 36 nine times and is reported as drums. Track 2 plays five keys from 28 to
// 52 in steps of 6 and is reported as bass.
TEST(KxxExport, RolesFromNoteCountsAndRange) {
  Bytes drums{0xF0, 0x00};
  for (int i = 0; i < 9; ++i) drums.insert(drums.end(), {0xC4, 0x24, 0x64, 0x84});
  Bytes bass{0xF0, 0x01};
  for (int i = 0; i < 5; ++i) bass.insert(bass.end(), {0xC4, static_cast<std::uint8_t>(28 + 6 * i), 0x64, 0x84});
  Bytes stream = drums;
  stream.insert(stream.end(), bass.begin(), bass.end());
  const KxxExportResult result = exportKxxToMidi(withZeroTail(stream, 96), "ROLES.K05");
  ASSERT_EQ(result.status, KxxExportStatus::success) << result.debugText;
  const Json stats = result.debugJson["midi"]["trackStats"];
  EXPECT_EQ(stats[0]["suspectedRole"], "drums");
  EXPECT_EQ(stats[1]["suspectedRole"], "bass");
  const MidiCheck check = checkMidiBytes(*result.midiBytes);
  EXPECT_TRUE(check.ok) << check.problem;
}

// Rounding follows the stored binary value, so exact halves like 0.125, 0.375 and 2.5 go away from
// zero. 1.0005, stored just below its half, goes down, and 0.0005, just above, goes up. A negative
// value rounding to zero keeps its sign except −0.0, a carry can add a digit as in 1000.000, and
// from 1e21 up the text switches to exponent form, as JavaScript's toFixed does.
TEST(KxxDebugText, ScoresPrintLikeJavaScriptToFixed) {
  struct Case {
    double value;
    int digits;
    std::string text;
  };
  const Case cases[] = {
      {0.0, 3, "0.000"},       {0.3, 3, "0.300"},      {0.64, 3, "0.640"},     {0.745, 3, "0.745"},
      {0.95, 3, "0.950"},      {0.0005, 3, "0.001"},   {1.0005, 3, "1.000"},   {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},      {2.5, 0, "3"},          {-0.0, 3, "0.000"},     {-0.0001, 3, "-0.000"},
      {-1.0005, 3, "-1.000"},  {123.4567, 2, "123.46"}, {1e21, 3, "1e+21"},    {5e-324, 3, "0.000"},
      {999.9996, 3, "1000.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(jsToFixed(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace vexmoor
