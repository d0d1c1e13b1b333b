/*
 * Runs the convert command on voice bank fixtures and checks four things: the JSON answer on
 * standard output, the sysex bank and debug files written under --out, and the exit code. The
 * fixture writes each input into its own temporary folder and passes quoted paths on the command
 * line. Each test therefore names its own input file and output folder. The cases are a full bank,
 * a bank with one skippable slot, a bank blocked by a bad mode byte, an existing different output
 * file, and inputs or arguments the command refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "checkers/check_syx.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"

namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::fileText;
using testing::quoted;
using testing::voiceBank;
using testing::withSlotMode;

class ConvertVoiceCli : public ::testing::Test {
 protected:
  // Writes the bytes under the given name inside the test's temporary folder and returns the full
  // path, so each test chooses the input's file name and therefore its extension.
  fs::path writeInput(const std::string& name, const Bytes& bytes) const {
    const fs::path path = dir_ / name;
    testing::writeFile(path, bytes);
    return path;
  }

  // Every call prefixes "convert"; paths inside the arguments must already be quoted, since they
  // may hold spaces.
  CliRun convert(const std::string& arguments) const { return testing::runCli("convert " + arguments); }

  const testing::TempFolder dir_{"vexmoor-convert-voice"};
};

TEST_F(ConvertVoiceCli, WritesBankManifestAndDebugFiles) {
  const fs::path input = writeInput("BANK.T01", voiceBank(5));
  const fs::path out = dir_ / "D";  // created by the command
  const CliRun run = convert(quoted(input) + " --out " + quoted(out));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Standard output holds one JSON object whose written list gives paths relative to --out in this
  // order: debug JSON, debug text, the bank, then its manifest.
  const Json answer = Json::parse(run.out);
  EXPECT_EQ(answer["status"], "success");
  EXPECT_EQ(answer["message"], "Voice SysEx exported: 64 slots scanned, all exportable frames written.");
  EXPECT_EQ(answer["written"], Json::array({"debug/zi2da77-safe/BANK.zi2da77-safe.decode.json",
                                            "debug/zi2da77-safe/BANK.zi2da77-safe.decode.txt", "sysex/BANK.syx",
                                            "debug/zi2da77-safe/BANK.syx.manifest.json"}));

  // 14144 bytes for 64 frames is 221 bytes per frame; the partial bank below has 63 frames and so
  // 14144 - 221 = 13923 bytes.
  EXPECT_EQ(fs::file_size(out / "sysex/BANK.syx"), 14144u);
  const auto check = testing::checkSyxFile(out / "sysex/BANK.syx");
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["frameCount"], 64);

  const std::string manifestText = fileText(out / "debug/zi2da77-safe/BANK.syx.manifest.json");
  ASSERT_FALSE(manifestText.empty());
  // The manifest text must end in a newline, checked on the raw text because JSON parsing ignores
  // trailing whitespace.
  EXPECT_EQ(manifestText.back(), '\n');
  const Json manifest = Json::parse(manifestText);
  EXPECT_EQ(manifest["frameCount"], 64);
  // All 64 slots of this fixture share one mode, so the histogram has a single key carrying the
  // full count.
  EXPECT_EQ(manifest["modeHistogram"], Json::parse(R"({"5:1AWM poly": 64})"));
  EXPECT_EQ(manifest["outputFileName"], "BANK.syx");
  EXPECT_FALSE(manifest.contains("warning"));

  const Json debug = Json::parse(fileText(out / "debug/zi2da77-safe/BANK.zi2da77-safe.decode.json"));
  EXPECT_EQ(debug["manifestFileName"], "debug/zi2da77-safe/BANK.syx.manifest.json");
  const std::string debugText = fileText(out / "debug/zi2da77-safe/BANK.zi2da77-safe.decode.txt");
  // rfind from position 0 can only match at the start, so this checks that the text begins with
  // these three lines.
  EXPECT_EQ(debugText.rfind("ZI2DA77-safe Voice SysEx Export\nSource: BANK.T01\nStatus: success\n", 0), 0u);

  // Converting again into the same folder finds identical files: nothing to refuse.
  EXPECT_EQ(convert(quoted(input) + " --out " + quoted(out)).exitCode, 0);
}

TEST_F(ConvertVoiceCli, PartialAndBlockedBanks) {
  // Slot 3 gets mode 0 in a bank with the other header; that slot is skipped with a warning
  // instead of blocking the export, leaving 63 frames, 221 bytes fewer than a full bank.
  const fs::path partialInput = writeInput("VOICE.J01", withSlotMode(voiceBank(5, "SY1 SYNALL"), 3, 0));
  const CliRun partial = convert(quoted(partialInput) + " --out " + quoted(dir_ / "P"));
  ASSERT_EQ(partial.exitCode, 0) << partial.err;
  EXPECT_EQ(Json::parse(partial.out)["status"], "partial");
  EXPECT_EQ(fs::file_size(dir_ / "P/sysex/VOICE.syx"), 13923u);
  const auto check = testing::checkSyxFile(dir_ / "P/sysex/VOICE.syx");
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["frameCount"], 63);
  const Json manifest = Json::parse(fileText(dir_ / "P/debug/zi2da77-safe/VOICE.syx.manifest.json"));
  EXPECT_EQ(manifest["warning"], "Export completed with warnings: unsupported voice slot modes were skipped.");
  // Each skipped slot is reported in the manifest with where it sits in the input.
  EXPECT_EQ(manifest["skippedSlotDetails"][0]["nativeOffset"], 10352);

  // Mode byte 11 in slot 3 blocks the whole export: exit 1, no sysex folder, and only the two
  // debug files, which still record why the slot was skipped.
  const fs::path blockedInput = writeInput("BAD.T02", withSlotMode(voiceBank(5), 3, 11));
  const CliRun blocked = convert(quoted(blockedInput) + " --out " + quoted(dir_ / "B"));
  EXPECT_EQ(blocked.exitCode, 1) << blocked.err;  // no bank made
  const Json answer = Json::parse(blocked.out);
  EXPECT_EQ(answer["status"], "blocked");
  EXPECT_EQ(answer["message"], "Voice SysEx export blocked: slot 3 has a missing or unknown mode byte (11).");
  EXPECT_EQ(answer["written"], Json::array({"debug/zi2da77-safe/BAD.zi2da77-safe.decode.json",
                                            "debug/zi2da77-safe/BAD.zi2da77-safe.decode.txt"}));
  EXPECT_FALSE(fs::exists(dir_ / "B/sysex"));
  const Json debug = Json::parse(fileText(dir_ / "B/debug/zi2da77-safe/BAD.zi2da77-safe.decode.json"));
  EXPECT_EQ(debug["skippedSlots"][0]["reason"],
            "invalid or missing mode byte; mode has no ZI2DA77 body length mapping");
}

// A file already at the output path with other bytes is left as it was: the command fails, gives
// the reason on standard error and prints nothing on standard output, unlike the rerun in the
// first test where the bytes match.
TEST_F(ConvertVoiceCli, NeverReplacesADifferentFile) {
  const fs::path input = writeInput("BANK.T01", voiceBank(5));
  const fs::path out = dir_ / "D";
  fs::create_directories(out / "sysex");
  {
    std::ofstream keep(out / "sysex/BANK.syx", std::ios::binary);
    keep << "the user's own bank";
  }
  const CliRun run = convert(quoted(input) + " --out " + quoted(out));
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("refusing to replace"), std::string::npos) << run.err;
  EXPECT_EQ(fileText(out / "sysex/BANK.syx"), "the user's own bank");
  EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST_F(ConvertVoiceCli, RefusesWhatItCannotConvert) {
  // Two bytes with no header make a file the command cannot convert.
  const fs::path notes = writeInput("NOTES.TXT", Bytes{'h', 'i'});
  // The right header under a name that is not T or J with two digits.
  const fs::path wrongName = writeInput("BANK.K01X", voiceBank(5));
  // A lower-case header is refused even under a valid T name.
  const fs::path lowerHeader = writeInput("BANK.T03", voiceBank(5, "sy1 all"));
  struct Case {
    const char* what;
    std::string arguments;
  };
  // All cases share the folder X, so the final check proves that none of them created it,
  // including those whose input file is valid.
  const Case cases[] = {
      {"not a convertible file", quoted(notes) + " --out " + quoted(dir_ / "X")},
      {"voice header, other name", quoted(wrongName) + " --out " + quoted(dir_ / "X")},
      {"T name, lower-case header", quoted(lowerHeader) + " --out " + quoted(dir_ / "X")},
      {"missing file", quoted(dir_ / "NONE.T01") + " --out " + quoted(dir_ / "X")},
      {"no --out", quoted(notes)},
      {"--out without folder", quoted(notes) + " --out"},
      {"no file", "--out " + quoted(dir_ / "X")},
      {"two files", quoted(notes) + " " + quoted(notes) + " --out " + quoted(dir_ / "X")},
  };
  for (const Case& c : cases) {
    const CliRun run = convert(c.arguments);
    // Exit 2 marks refused inputs and arguments, apart from the exit 1 of a blocked bank.
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_FALSE(run.err.empty()) << c.what;
    EXPECT_TRUE(run.out.empty()) << c.what;
  }
  EXPECT_FALSE(fs::exists(dir_ / "X"));
}

}  // namespace
}  // namespace vexmoor
