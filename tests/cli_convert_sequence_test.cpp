/*
 * Runs the command-line convert command on sequence files and checks its JSON answer on standard
 * output, its exit code and the files left under the out folder. Each test gets a fresh temporary
 * root, with inputs in in/ and output in out/. Written MIDI files are read by an independent
 * checker script and compared note by note. Debug files are checked by their fixed opening and
 * closing text. The last test checks that convert leaves alone a file at its target path that it
 * did not write itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "checkers/check_midi.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"

namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::checkedNote;
using testing::checkMidiFile;
using testing::CliRun;
using testing::fileText;
using testing::quoted;

class ConvertSequence : public ::testing::Test {
 protected:
  // Writes the bytes under in/ with the given name, so each test chooses the file name and
  // extension convert sees.
  fs::path input(const std::string& name, const Bytes& bytes) const {
    const fs::path path = root_ / "in" / name;
    testing::writeFile(path, bytes);
    return path;
  }

  CliRun convert(const fs::path& file) const {
    return testing::runCli("convert " + quoted(file) + " --out " + quoted(out()));
  }

  fs::path out() const { return root_ / "out"; }

  // The fixture never creates out/, so a test can check that convert left it absent.
  const testing::TempFolder root_{"vexmoor-convert-sequence"};
};

const fs::path kKseqFixtures = fs::path(VEXMOOR_FIXTURES) / "kseq";

TEST_F(ConvertSequence, KseqCandidateWritesItsMidiFile) {
  const CliRun run = convert(kKseqFixtures / "ONE_NOTE.M01");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "{\n"
            "  \"status\": \"success\",\n"
            "  \"written\": [\n"
            "    \"midi/ONE_NOTE.mid\"\n"
            "  ]\n"
            "}\n");
  // The checker reads the written file as format 0, with one note on at tick 0 and its note off at
  // tick 16.
  const testing::MidiCheck check = checkMidiFile(out() / "midi" / "ONE_NOTE.mid");
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["format"], 0);
  EXPECT_EQ(check.read["tracks"][0]["notes"],
            Json::array({checkedNote(0, "noteOn", 4, 60, 100), checkedNote(16, "noteOff", 4, 60, 0)}));
}

TEST_F(ConvertSequence, RejectedKseqCandidateWritesNothing) {
  const CliRun run = convert(kKseqFixtures / "UNKNOWN_BYTE.M02");
  // Exit code 1, status unsupported and an empty written list. Nothing is created, not even out/.
  EXPECT_EQ(run.exitCode, 1);
  const Json answer = Json::parse(run.out);
  EXPECT_EQ(answer.dump(),
            R"({"status":"unsupported","reason":"1 unsupported event byte(s) encountered in the Phase 4 subset parser.","written":[]})");
  EXPECT_FALSE(fs::exists(out()));
}

// Notes on tracks 1 and 3 in the sequencer's event grammar, zero padded.
Bytes twoTrackKxx() {
  Bytes bytes{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0x84, 0xC4, 0x40, 0x64, 0x84, 0xF2,
              0xF0, 0x02, 0xC8, 0x30, 0x50, 0x84, 0xC8, 0x32, 0x50, 0x84, 0xC8, 0x34, 0x50, 0xF2};
  bytes.resize(48, 0x00);
  return bytes;
}

TEST_F(ConvertSequence, KxxFileWritesDebugFilesThenMidi) {
  const CliRun run = convert(input("SONG.K01", twoTrackKxx()));
  EXPECT_EQ(run.exitCode, 0);
  // The debug files are listed before the MIDI file.
  EXPECT_EQ(Json::parse(run.out).dump(),
            R"({"status":"success","written":["debug/SONG.decode.json","debug/SONG.decode.txt","midi/SONG.mid"]})");

  const std::string debugJson = fileText(out() / "debug" / "SONG.decode.json");
  ASSERT_FALSE(debugJson.empty());
  // The debug JSON opens with its warning key and ends with a closing brace and a newline. The
  // text form ends without a newline.
  EXPECT_EQ(debugJson.rfind("{\n  \"warning\": \"EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\",\n", 0), 0u);
  EXPECT_EQ(debugJson.substr(debugJson.size() - 2), "}\n");
  EXPECT_EQ(Json::parse(debugJson)["cleanMidiFileName"], "SONG.mid");
  const std::string debugText = fileText(out() / "debug" / "SONG.decode.txt");
  EXPECT_EQ(debugText.rfind("EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\nSource: SONG.K01\nClean MIDI: SONG.mid\n", 0), 0u);
  EXPECT_NE(debugText.back(), '\n');

  const testing::MidiCheck check = checkMidiFile(out() / "midi" / "SONG.mid");
  ASSERT_TRUE(check.ok) << check.problem;
  // Two tracks give a format 1 file. The first track holds six notes starting with note 60 on
  // channel 0; the second starts with note 48 on channel 2, both at tick 0.
  EXPECT_EQ(check.read["format"], 1);
  ASSERT_EQ(check.read["tracks"].size(), 2u);
  EXPECT_EQ(check.read["tracks"][0]["notes"].size(), 6u);
  EXPECT_EQ(check.read["tracks"][0]["notes"][0], checkedNote(0, "noteOn", 0, 60, 100));
  EXPECT_EQ(check.read["tracks"][1]["notes"][0], checkedNote(0, "noteOn", 2, 48, 80));
}

TEST_F(ConvertSequence, KxxFileWithoutMidiStillWritesItsDebugFiles) {
  struct Case {
    const char* name;
    std::string content;
    const char* answer;
  };
  // The first content is 16 bytes and yields no notes. The second is one byte shorter and too
  // small to analyze, and it has a lower-case extension. Both still write their two debug files
  // and exit with 1.
  const Case cases[] = {
      {"RAW.K01", "KSEQ-UNKNOWN-RAW",
       R"({"status":"failed","reason":"skipped_no_notes","written":["debug/RAW.decode.json","debug/RAW.decode.txt"]})"},
      {"TINY.k02", "KSEQ-UNKNOWN-RA",
       R"({"status":"failed","reason":"File is too small to analyze as a Yamaha Kxx sequence container.","written":["debug/TINY.decode.json","debug/TINY.decode.txt"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = convert(input(c.name, Bytes(c.content.begin(), c.content.end())));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Json::parse(run.out).dump(), c.answer);
  }
  // No midi folder is made when no MIDI file is written.
  EXPECT_FALSE(fs::exists(out() / "midi"));
  const std::string shortForm = fileText(out() / "debug" / "TINY.decode.txt");
  // The short form puts a blank line after the warning and ends without a newline.
  EXPECT_EQ(shortForm,
            "EXPERIMENTAL / UNVERIFIED / MAY BE WRONG\n\nSource: TINY.k02\nClean MIDI: TINY.mid\nStatus: failed\n"
            "Reason: File is too small to analyze as a Yamaha Kxx sequence container.\n"
            "Original Yamaha file not copied by this export: it stays in the source and in any backup package.");
}

TEST_F(ConvertSequence, NeverReplacesADifferentFile) {
  const fs::path song = input("SONG.K01", twoTrackKxx());
  ASSERT_EQ(convert(song).exitCode, 0);
  // The same conversion again finds its own files and succeeds.
  ASSERT_EQ(convert(song).exitCode, 0);

  // A foreign file sits at the path the next conversion would write.
  std::ofstream(out() / "midi" / "ONE_NOTE.mid") << "not this file's MIDI";
  const CliRun run = convert(kKseqFixtures / "ONE_NOTE.M01");
  // convert then exits with 1, prints nothing and leaves the foreign file unchanged.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fileText(out() / "midi" / "ONE_NOTE.mid"), "not this file's MIDI");
}

}  // namespace
}  // namespace vexmoor
