/*
 * Runs the built command line on one song stored in three kinds of file and checks its JSON
 * answers, the package files it writes, its reports, its log and its tree. songBlock builds the
 * song, and the song is then used as a one-song file, wrapped as a sequencer-all file, and
 * appended after a voice bank as an All Data file. Every kind must yield the same MIDI file, which
 * expectDemoMidi reads back through the checker. CliSong gives each test its own temporary folder
 * with in and out parts. CliSongPackage first fills a disk folder with the three songs plus two
 * files that take older routes, so its tests all run on the same layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "checkers/check_midi.hpp"
#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/song_block_builder.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"

// Songs in the three kinds of song file, through `convert`, `export-midi`,
// `tree` and `report` of the built command line; the MIDI files are read
// back by the independent checker.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::checkedNote;
using testing::checkedTempo;
using testing::checkedTimeSignature;
using testing::checkedTrackName;
using testing::checkMidiFile;
using testing::CliRun;
using testing::fileText;
using testing::quoted;
using testing::runCli;
using testing::signatureCode;
using testing::SongBlockBuilder;
using namespace testing::songbytes;

// Two tracks on channels 1 and 10, a tempo change, a 3/8 bar and a long note.
Bytes songBlock() {
  SongBlockBuilder builder;
  // In the expected MIDI the 3/8 bar starts at tick 384, after one 4/4 bar of 4 × 96 ticks, and
  // lasts 3 × 48 = 144 ticks, so 4/4 comes back at 528. Track 10 is put on channel index 9, and
  // track 1 lands on index 0.
  builder.name("DEMO").tempo(120).bars(2, 2, signatureCode(3, 8)).channel(10, 9);
  // Each note length comes out at four ticks per unit: 10 becomes 40, 2 becomes 8 and 100 becomes
  // 400. A note does not move the clock, only delta does, so the long note starts at tick 96 and
  // ends at 496.
  builder.track(1, join({shortNote(10, 60, 100), delta(96), tempo(500), longNote(100, 62, 70)}));
  // The second drum note starts after delta(8), exactly where the first one ends, so its note-off
  // and the next note-on share tick 8.
  builder.track(10, join({shortNote(2, 36, 127), delta(8), shortNote(2, 38, 100)}));
  return builder.build();
}

// What the checker reads from that song's MIDI file, whatever file held it.
void expectDemoMidi(const fs::path& midi) {
  // The ASSERT returns early when the checker could not read the file, because the fields read
  // below would then be missing.
  const testing::MidiCheck check = checkMidiFile(midi);
  ASSERT_TRUE(check.ok) << midi << ": " << check.problem;
  const Json& read = check.read;
  EXPECT_EQ(read["format"], 1);
  EXPECT_EQ(read["ticksPerQuarter"], 96);
  // Track 0 holds the name, meter and tempo events, and tracks 1 and 2 hold the notes of the two
  // song tracks in builder order.
  ASSERT_EQ(read["tracks"].size(), 3u);
  // The tempo of 500000 µs per quarter at tick 0 matches the builder's 120, and the second tempo
  // sits at tick 96, where delta(96) placed it.
  EXPECT_EQ(read["tracks"][0]["events"],
            Json::array({checkedTrackName(0, "DEMO"), checkedTimeSignature(0, 4, 4), checkedTempo(0, 500000),
                         checkedTempo(96, 1000000), checkedTimeSignature(384, 3, 8),
                         checkedTimeSignature(528, 4, 4)}));
  // Every note-off is expected with velocity 0, whatever the velocity of its note-on was.
  EXPECT_EQ(read["tracks"][1]["notes"],
            Json::array({checkedNote(0, "noteOn", 0, 60, 100), checkedNote(40, "noteOff", 0, 60, 0),
                         checkedNote(96, "noteOn", 0, 62, 70), checkedNote(496, "noteOff", 0, 62, 0)}));
  EXPECT_EQ(read["tracks"][2]["notes"],
            Json::array({checkedNote(0, "noteOn", 9, 36, 127), checkedNote(8, "noteOff", 9, 36, 0),
                         checkedNote(8, "noteOn", 9, 38, 100), checkedNote(16, "noteOff", 9, 38, 0)}));
}

// An All Data file as the instrument saves it: a voice bank, then the song.
Bytes allDataWithSong() {
  // The song block follows the five-voice bank directly, with no bytes between them.
  Bytes file = testing::voiceBank(5);
  const Bytes song = songBlock();
  file.insert(file.end(), song.begin(), song.end());
  return file;
}

// Describes one song file kind and the outputs it must produce; the MIDI and debug names use the
// file's stem, so ONE.M01 gives midi/ONE.mid.
struct SongFileCase {
  const char* name;
  Bytes bytes;
  const char* container;
  const char* midi;     // the song's MIDI file in the package
  const char* debug;    // its debug record
};

// The list is built fresh on every call, so each loop works on its own byte vectors.
std::vector<SongFileCase> songFileCases() {
  return {
      {"ONE.M01", songBlock(), "one-song", "midi/ONE.mid", "debug/ONE.decode.json"},
      {"SEQ.K01", testing::sequencerAllFile(songBlock()), "sequencer-all", "midi/SEQ.mid", "debug/SEQ.decode.json"},
      {"ALL.T01", allDataWithSong(), "all-data", "midi/ALL.mid", "debug/ALL.decode.json"},
  };
}

class CliSong : public ::testing::Test {
 protected:
  // Writes the bytes under in/ of the test's own folder and returns the path for the command line.
  fs::path input(const std::string& name, const Bytes& bytes) const {
    const fs::path path = root_ / "in" / name;
    testing::writeFile(path, bytes);
    return path;
  }
  fs::path out() const { return root_ / "out"; }

  // A single folder per test object; every path that input and out build lies under it.
  const testing::TempFolder root_{"vexmoor-cli-song"};
};

TEST_F(CliSong, ConvertWritesEachKindsSongAsMidiWithItsDebugFiles) {
  // Each case writes to its own out/<name> folder, so the three conversions cannot mix their
  // files.
  for (const SongFileCase& c : songFileCases()) {
    SCOPED_TRACE(c.name);
    const fs::path outDir = out() / c.name;
    const CliRun run = runCli("convert " + quoted(input(c.name, c.bytes)) + " --out " + quoted(outDir));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Json answer = Json::parse(run.out);
    // An All Data file is a voice bank too: its song comes under "song".
    const bool allData = std::string(c.container) == "all-data";
    // For All Data the song's summary is nested one level down; the other kinds answer with the
    // summary itself, so song["song"] below holds the song details in all three cases.
    const Json& song = allData ? answer["song"] : answer;
    EXPECT_EQ(song["decoder"], "song-block");
    // Note lengths, the tempo change and the 3/8 bar rest on unverified rules.
    EXPECT_EQ(song["status"], "decoded, unverified rules used");
    EXPECT_EQ(song["song"]["container"], c.container);
    EXPECT_EQ(song["song"]["name"], "DEMO");
    EXPECT_EQ(song["song"]["tracks"], 2);
    EXPECT_EQ(song["song"]["notes"], 4);
    const auto written = answer["written"].get<std::vector<std::string>>();
    // Replaces the trailing json with txt, so debug/ONE.decode.json becomes debug/ONE.decode.txt.
    const std::string debugText = std::string(c.debug).replace(std::string(c.debug).size() - 4, 4, "txt");
    const std::vector<std::string> songFiles{c.debug, debugText, c.midi};
    ASSERT_GE(written.size(), 3u);
    // The song's own three files are listed last, in the order JSON record, text record, MIDI
    // file.
    EXPECT_EQ(std::vector<std::string>(written.end() - 3, written.end()), songFiles);
    // The voice bank's own files come first.
    const std::vector<std::string> before(written.begin(), written.end() - 3);
    EXPECT_EQ(std::find(before.begin(), before.end(), "sysex/ALL.syx") != before.end(), allData);
    // All Data adds exactly four files ahead of those three, one of them sysex/ALL.syx; the other
    // kinds add none.
    EXPECT_EQ(before.size(), allData ? 4u : 0u);

    expectDemoMidi(outDir / c.midi);
    const Json debug = Json::parse(fileText(outDir / c.debug));
    EXPECT_EQ(debug["decoder"], "song-block");
    EXPECT_EQ(debug["sourceFile"], c.name);
    EXPECT_EQ(debug["midiFileName"], fs::path(c.midi).filename().string());
    EXPECT_EQ(debug["notes"], 4);
    const std::string text = fileText(outDir / debugText);
    // rfind from position 0 returns 0 only when the text begins with the decoder line.
    EXPECT_EQ(text.rfind("Decoder: song block\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nMIDI file: " + fs::path(c.midi).filename().string() + "\n"), std::string::npos);
  }
}

// The unverified rules a song used are named in its record; a song with
// none reads plainly "decoded".
TEST_F(CliSong, ConvertSaysWhichUnverifiedRulesASongUsed) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<std::string> rules;
  };
  // PLAIN has only a control event, so it uses no unverified rule. A short note brings in
  // noteLengthUnit and a tempo event brings in tempoChangeMeaning, one rule each.
  const std::vector<Case> cases{
      {"PLAIN.M01", SongBlockBuilder().track(1, control(7, 100)).build(), {}},
      {"LONG.M01", SongBlockBuilder().track(1, shortNote(3, 60, 64)).build(), {"noteLengthUnit"}},
      {"TEMPO.M01", SongBlockBuilder().track(1, tempo(800)).build(), {"tempoChangeMeaning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = runCli("convert " + quoted(input(c.name, c.bytes)) + " --out " + quoted(out()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Json answer = Json::parse(run.out);
    // The status takes the unverified wording whenever the rule list is not empty.
    EXPECT_EQ(answer["status"], c.rules.empty() ? "decoded" : "decoded, unverified rules used");
    EXPECT_EQ(answer["song"]["unverifiedRules"], Json(c.rules));
  }
}

class CliSongPackage : public CliSong {
 protected:
  void SetUp() override {
    disk_ = root_ / "src" / "DISK";
    for (const SongFileCase& c : songFileCases()) testing::writeFile(disk_ / c.name, c.bytes);
    // Files without a song block keep their older routes.
    testing::writeFile(disk_ / "OLD.K02", testing::convertibleKxx());
    testing::writeFile(disk_ / "ONE_NOTE.M02", testing::fixtureBytes("kseq/ONE_NOTE.M01"));
  }

  // Runs the command on the disk folder with out as target and returns the first line of standard
  // output, which the tests use as the package folder.
  fs::path runAction(const std::string& command) {
    const CliRun run = runCli(command + " " + quoted(disk_) + " --out " + quoted(out()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out.substr(0, run.out.find('\n'));
  }

  fs::path disk_;
};

TEST_F(CliSongPackage, ExportMidiDecodesSongsAndLeavesOtherFilesToTheirRoutes) {
  const fs::path package = runAction("export-midi");
  for (const SongFileCase& c : songFileCases()) {
    SCOPED_TRACE(c.name);
    expectDemoMidi(package / c.midi);
    EXPECT_TRUE(fs::exists(package / c.debug));
  }
  EXPECT_TRUE(fs::exists(package / "midi" / "OLD.mid"));
  EXPECT_TRUE(fs::exists(package / "debug" / "OLD.decode.json"));
  EXPECT_TRUE(fs::exists(package / "midi" / "ONE_NOTE.mid"));

  const Json report = Json::parse(fileText(package / "reports" / "disk_report.json"));
  const Json& backup = report["backup"];
  // Five MIDI files are expected: the three songs plus OLD.K02 and ONE_NOTE.M02. All five count as
  // attempted and as converted.
  EXPECT_EQ(backup["exports"]["midiFiles"], 5);
  EXPECT_EQ(backup["kseq"]["attempted"], 5);
  EXPECT_EQ(backup["kseq"]["converted"], 5);
  // The sequencer-all song is not one of the experimental decoder's files.
  EXPECT_EQ(backup["midiDecode"]["kxxFilesFound"], 1);
  EXPECT_EQ(backup["midiDecode"]["successful"], 1);
  const Json& songs = backup["songDecode"];
  // Each of the three songs used some unverified rule, so that count equals the export count.
  EXPECT_EQ(songs["exported"], 3);
  EXPECT_EQ(songs["unverifiedRulesUsed"], 3);
  EXPECT_EQ(songs["failed"], 0);
  ASSERT_EQ(songs["files"].size(), 3u);
  // The file list follows source-name order, which puts ALL.T01 first.
  EXPECT_EQ(songs["files"][0]["source"], "DISK/ALL.T01");
  EXPECT_EQ(songs["files"][0]["midi"], "midi/ALL.mid");
  EXPECT_EQ(songs["files"][0]["outcome"], "decoded, unverified rules used");
  EXPECT_EQ(songs["files"][0]["song"]["bars"], 2);
  const auto debugFiles = backup["fullExport"]["debug"]["filesWritten"].get<std::vector<std::string>>();
  // Only the songs' record pairs are listed here, again in name order.
  EXPECT_EQ(debugFiles, (std::vector<std::string>{"debug/ALL.decode.json", "debug/ALL.decode.txt",
                                                  "debug/ONE.decode.json", "debug/ONE.decode.txt",
                                                  "debug/SEQ.decode.json", "debug/SEQ.decode.txt"}));

  const std::string text = fileText(package / "reports" / "disk_report.txt");
  // Each expected block is searched for as a substring, so the report lines around it do not
  // matter; each literal is copied into a string.
  for (const std::string line :
       {"Song Decoder:\nSongs exported: 3\nDecoded, unverified rules used: 3\nSongs failed: 0\n",
        "- DISK/ONE.M01 -> midi/ONE.mid\n  song: \"DEMO\", 2 tracks, 2 bars, 4 notes\n"
        "  status: decoded, unverified rules used\n",
        "\nSongs\n-----\nDISK/ALL.T01: \"DEMO\", 2 tracks, 2 bars, 4 notes | all-data | "
        "decoded, unverified rules used (noteLengthUnit, tempoChangeMeaning, timeSignatureCode, "
        "songBlockPosition)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
  }
  const std::string log = fileText(package / "logs" / "session_log.txt");
  EXPECT_NE(log.find("DISK/SEQ.K01: Song decoded by the song-block decoder (\"DEMO\", 2 tracks, 2 bars; "
                     "decoded, unverified rules used): midi/SEQ.mid"),
            std::string::npos)
      << log;
}

TEST_F(CliSongPackage, TreeShowsEachSongWithItsNameTracksAndBars) {
  const CliRun run = runCli("tree " + quoted(disk_));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json tree = Json::parse(run.out);
  std::vector<std::string> songs;
  // std::function lets the lambda call itself. It walks every node depth first and records each
  // song node as source, name, status and export state.
  std::function<void(const Json&)> visit = [&](const Json& node) {
    if (node["kind"] == "song") {
      songs.push_back(node["sourceFile"].get<std::string>() + ": " + node["name"].get<std::string>() + " | " +
                      node["status"].get<std::string>() + " | " + node["exportState"].get<std::string>());
    }
    if (node.contains("children")) {
      for (const Json& child : node["children"]) visit(child);
    }
  };
  for (const Json& root : tree["roots"]) visit(root);
  // Only the three song files appear, in name order; OLD.K02 and ONE_NOTE.M02 produce no song
  // node.
  EXPECT_EQ(songs, (std::vector<std::string>{
                       "DISK/ALL.T01: DEMO | Song decoded, unverified rules used - 2 tracks, 2 bars | midi-ready",
                       "DISK/ONE.M01: DEMO | Song decoded, unverified rules used - 2 tracks, 2 bars | midi-ready",
                       "DISK/SEQ.K01: DEMO | Song decoded, unverified rules used - 2 tracks, 2 bars | midi-ready"}));
}

}  // namespace
}  // namespace vexmoor
