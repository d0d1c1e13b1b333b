/*
 * Runs backup, export-midi and export-sysex through the command line on an eight-file folder built
 * in SetUp, then checks every file each package holds. SetUp records a Snapshot of the source
 * (bytes and write time of each file) before any command runs, and expectSourceUnchanged compares
 * the source against it, so a test that adds a source file does not call it. runAction takes the
 * package folder from the first line of standard output, and checkCommonFiles checks the report,
 * session log and manifest found in every package. filesBelow lists a package by relative path,
 * which the tests compare with exact expected sets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "checkers/check_midi.hpp"
#include "checkers/check_syx.hpp"
#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/sha256.hpp"
#include "vexmoor/export/package_paths.hpp"

// vexmoor-cli backup, export-midi and export-sysex on a folder built here:
// every file of the package is checked, and the source is left untouched.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::bytesOf;
using testing::CliRun;
using testing::fileBytes;
using testing::fileText;
using testing::quoted;
using testing::runCli;
using testing::writeFile;

// Every file below a folder, by path relative to it ("/"-separated).
std::map<std::string, fs::path> filesBelow(const fs::path& root) {
  // A std::map keeps the paths sorted, and keysOf turns them into a set for exact comparison.
  std::map<std::string, fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    // generic_string uses "/" on every platform, so keys match the literal paths written in the
    // tests.
    if (item.is_regular_file()) files[fs::relative(item.path(), root).generic_string()] = item.path();
  }
  return files;
}

struct Snapshot {
  // Both content and last write time are kept, so a command that rewrites a file with the same
  // bytes still changes the snapshot.
  std::map<std::string, std::pair<Bytes, fs::file_time_type>> files;
  // The defaulted comparison compares the whole map: any file added, removed, changed or touched
  // makes two snapshots differ.
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const fs::path& root) {
  Snapshot shot;
  for (const auto& [relative, path] : filesBelow(root)) {
    shot.files[relative] = {fileBytes(path), fs::last_write_time(path)};
  }
  return shot;
}

class CliPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Eight files in all, matching "Files discovered: 8" and the eight manifest records in
    // checkCommonFiles; TINY.K02 fails to decode, NOTES.TXT sits in a subfolder, and a:b.T01 and
    // a?b.T01 collide once ":" and "?" are rewritten.
    disk_ = root_ / "src" / "DISK";
    writeFile(disk_ / "SONG.MID", testing::kStandardMidi);
    writeFile(disk_ / "SONG.K01", testing::convertibleKxx());
    writeFile(disk_ / "TINY.K02", bytesOf("too small"));
    writeFile(disk_ / "ONE_NOTE.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"));
    writeFile(disk_ / "VOICE.T01", testing::voiceBank(5));
    writeFile(disk_ / "SUB" / "NOTES.TXT", bytesOf("not a synth data file"));
    writeFile(disk_ / "a:b.T01", bytesOf("colon"));
    writeFile(disk_ / "a?b.T01", bytesOf("question mark"));
    // Taken after every source file exists and covering only src, so packages written under out_
    // never affect it.
    before_ = snapshot(root_ / "src");
    out_ = root_ / "out";
  }

  // Runs the command on the folder, or on another source; answers the package
  // folder.
  fs::path runAction(const std::string& command) { return runAction(command, disk_); }
  fs::path runAction(const std::string& command, const fs::path& source) {
    const CliRun run = runCli(command + " " + quoted(source) + " --out " + quoted(out_));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.out.empty());
    const fs::path package = run.out.substr(0, run.out.find('\n'));
    // Packages always land in a Vexmoor_Backups folder inside the --out folder.
    EXPECT_EQ(package.parent_path(), out_ / "Vexmoor_Backups");
    EXPECT_TRUE(fs::is_directory(package)) << run.out;
    // Kept for tests that check progress messages on standard error.
    stderr_ = run.err;
    return package;
  }

  // The four files every package ends with: they parse, and the log holds
  // the starting log and the action's messages.
  Json checkCommonFiles(const fs::path& package, const std::vector<std::string>& logLines) {
    const std::string report = fileText(package / "reports" / "disk_report.txt");
    // The text report may hold no blank line.
    EXPECT_EQ(report.find("\n\n"), std::string::npos);
    EXPECT_NE(report.find("Backup folder: " + package.filename().string()), std::string::npos);
    const Json reportJson = Json::parse(fileText(package / "reports" / "disk_report.json"));
    EXPECT_EQ(reportJson["backup"]["backupFolderName"], package.filename().string());
    EXPECT_EQ(reportJson["source"]["label"], "DISK");

    const std::string log = fileText(package / "logs" / "session_log.txt");
    for (const std::string& line : {std::string("] Ready. Select a folder, image, or mock disk.\n"),
                                    std::string("] Read-only mode is active.\n"),
                                    std::string("] Source selected: folder DISK\n"),
                                    std::string("] Files discovered: 8\n")}) {
      EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // Each action message is searched with a newline in front, so it must begin a line of the log.
    for (const std::string& line : logLines) EXPECT_NE(log.find("\n" + line), std::string::npos) << line;

    const std::string manifestText = fileText(package / "manifest.json");
    // The manifest ends without a trailing newline, unlike the debug JSON files checked in the
    // MIDI test.
    EXPECT_NE(manifestText.back(), '\n');
    const Json manifest = Json::parse(manifestText);
    EXPECT_EQ(manifest["packageName"], package.filename().string());
    // One record per discovered source file, whatever the command exported.
    EXPECT_EQ(manifest["files"].size(), 8u);
    return manifest;
  }

  void expectSourceUnchanged() { EXPECT_TRUE(snapshot(root_ / "src") == before_); }

  const testing::TempFolder root_{"vexmoor-cli-package"};
  fs::path disk_, out_;
  Snapshot before_;
  std::string stderr_;
};

const std::set<std::string> kCommon = {"reports/disk_report.txt", "reports/disk_report.json",
                                       "logs/session_log.txt", "manifest.json"};

// Takes the set by value, adds the four common files and returns the copy.
std::set<std::string> withCommon(std::set<std::string> files) {
  files.insert(kCommon.begin(), kCommon.end());
  return files;
}

std::set<std::string> keysOf(const std::map<std::string, fs::path>& files) {
  std::set<std::string> keys;
  for (const auto& [key, path] : files) keys.insert(key);
  return keys;
}

TEST_F(CliPackage, BackupPreservesEveryOriginalByteForByte) {
  const fs::path package = runAction("backup");
  const Json manifest = checkCommonFiles(
      package, {"Backup-only package started. MIDI and SysEx export were not run.", "Backup-only package complete."});
  EXPECT_NE(fileText(package / "logs" / "session_log.txt").find("] Backup started in File Backup mode."),
            std::string::npos);

  std::set<std::string> expected = kCommon;
  for (const Json& record : manifest["files"]) {
    EXPECT_EQ(record["status"], "Original file preserved");
    // Where the original lies: its safe path, unless the manifest names another.
    const std::string stored = record.value(
        "packagePath", PackagePathRegistry::safePath("original_files/" + record["path"].get<std::string>()));
    expected.insert(stored);
    ASSERT_TRUE(fs::exists(package / stored)) << stored;
    EXPECT_EQ(sha256Hex(fileBytes(package / stored)), record["sha256"]) << stored;
    // Record paths start with "DISK/", so they are resolved from the disk folder's parent; the
    // source must hash the same as the stored copy, tying the copy to its original.
    EXPECT_EQ(sha256Hex(fileBytes(disk_.parent_path() / record["path"].get<std::string>())), record["sha256"]);
  }
  // a:b.T01 and a?b.T01 both become a_b.T01: the second keeps its bytes under a numbered name.
  EXPECT_TRUE(expected.count("original_files/DISK/a_b.T01"));
  EXPECT_TRUE(expected.count("original_files/DISK/a_b_2.T01"));
  // The package holds exactly the common files and the stored originals, nothing more.
  EXPECT_EQ(keysOf(filesBelow(package)), expected);
  // The collision rename must be reported in the text report.
  EXPECT_NE(fileText(package / "reports" / "disk_report.txt").find("Package path changed: "), std::string::npos);
  // Progress goes to standard error and must reach the eighth file.
  EXPECT_NE(stderr_.find("[file-backup 8/8] Copied DISK/"), std::string::npos) << stderr_;
  expectSourceUnchanged();
}

TEST_F(CliPackage, ExportMidiWritesConversionsDebugFilesAndTheCommonFiles) {
  const fs::path package = runAction("export-midi");
  // Three sources give MIDI: SONG.MID is copied, ONE_NOTE.M01 and SONG.K01 are converted; the
  // expected file set shows VOICE.T01, NOTES.TXT and the two a_b files give none.
  checkCommonFiles(package, {"MIDI-only export started. SysEx, raw backup, and disk image outputs were not created.",
                             "DISK/SONG.MID: Standard MIDI copied.",
                             "DISK/ONE_NOTE.M01: KSEQ converted to MIDI: midi/ONE_NOTE.mid",
                             "MIDI-only export complete: 3 file(s)."});
  // SONG.K01 comes first and its MIDI takes SONG.mid; the copy of SONG.MID,
  // the same file where case is ignored, is numbered.
  EXPECT_EQ(keysOf(filesBelow(package)),
            withCommon({"midi/SONG.mid", "midi/SONG_2.MID", "midi/ONE_NOTE.mid", "debug/SONG.decode.json",
                        "debug/SONG.decode.txt", "debug/TINY.decode.json", "debug/TINY.decode.txt"}));
  // The copied standard MIDI file must be byte-identical to the source.
  EXPECT_EQ(fileBytes(package / "midi" / "SONG_2.MID"), fileBytes(disk_ / "SONG.MID"));
  for (const char* midi : {"SONG.mid", "ONE_NOTE.mid"}) {
    const testing::MidiCheck check = testing::checkMidiFile(package / "midi" / midi);
    EXPECT_TRUE(check.ok) << midi << ": " << check.problem;
  }
  // Debug files are written for the failed TINY.K02 as well as for the converted SONG.K01.
  for (const char* debug : {"SONG.decode.json", "TINY.decode.json"}) {
    const std::string json = fileText(package / "debug" / debug);
    // Debug JSON ends in a newline, unlike manifest.json.
    EXPECT_EQ(json.back(), '\n');
    EXPECT_NO_THROW(Json::parse(json)) << debug;
  }
  const Json report = Json::parse(fileText(package / "reports" / "disk_report.json"));
  // Two Kxx files are found (SONG.K01 and TINY.K02), one converts, and the failure is named by its
  // source path.
  EXPECT_EQ(report["backup"]["midiDecode"]["kxxFilesFound"], 2);
  EXPECT_EQ(report["backup"]["midiDecode"]["successful"], 1);
  EXPECT_EQ(report["backup"]["midiDecode"]["failedFiles"][0]["source"], "DISK/TINY.K02");
  expectSourceUnchanged();
}

TEST_F(CliPackage, ExportSysexWritesTheBankItsManifestAndDebugFiles) {
  const fs::path package = runAction("export-sysex");
  checkCommonFiles(package, {"ZI2DA77-safe Voice SysEx export started.",
                             "VOICE.T01: Voice SysEx output path: sysex/VOICE.syx",
                             "Voice SysEx Bank export complete: 1 .syx file(s)."});
  // Only VOICE.T01 gives a bank; the a:b and a?b files hold plain text and add no output.
  EXPECT_EQ(keysOf(filesBelow(package)),
            withCommon({"sysex/VOICE.syx", "debug/zi2da77-safe/VOICE.syx.manifest.json",
                        "debug/zi2da77-safe/VOICE.zi2da77-safe.decode.json",
                        "debug/zi2da77-safe/VOICE.zi2da77-safe.decode.txt"}));
  const testing::SyxCheck check = testing::checkSyxFile(package / "sysex" / "VOICE.syx");
  EXPECT_TRUE(check.ok) << check.problem;
  const Json bankManifest = Json::parse(fileText(package / "debug" / "zi2da77-safe" / "VOICE.syx.manifest.json"));
  // The bank manifest's hash ties it to the exact .syx bytes written.
  EXPECT_EQ(bankManifest["sha256"], sha256Hex(fileBytes(package / "sysex" / "VOICE.syx")));
  EXPECT_EQ(bankManifest["outputFileName"], "VOICE.syx");
  const Json manifest = Json::parse(fileText(package / "manifest.json"));
  EXPECT_EQ(manifest["summary"]["sysexFiles"], 1);
  expectSourceUnchanged();
}

// An export copies no original, so none of its texts may say it holds one:
// the failed Kxx file, the KSEQ candidate and the Kxx file in a voice export
// are where such claims used to appear.
// A backup holds the originals and says so; an export holds none and says
// where they are, for a folder and for an image source (one file with no
// recognised block: the image note and the container warning both apply).
TEST_F(CliPackage, AnExportClaimsNoRawCopyItDoesNotHold) {
  // Claims are lower case because each text is lowered before it is searched.
  const std::vector<std::string> claims = {"raw file preserved",     "raw data preserved",
                                           "raw yamaha file preserved", "raw file is always",
                                           "preserved as raw",       "kseq candidate preserved",
                                           "raw preserved:",         "still preserved for future",
                                           "preserved as a raw source"};
  // A single source file given on its own is scanned as an image source.
  const fs::path image = disk_ / "a:b.T01";
  for (const fs::path& source : {disk_, image}) {
    for (const std::string command : {"export-midi", "export-sysex"}) {
      const fs::path package = runAction(command, source);
      for (const auto& [relative, path] : filesBelow(package)) {
        // MIDI and SysEx outputs are binary and are not searched.
        if (relative.starts_with("midi/") || relative.starts_with("sysex/")) continue;
        std::string text = fileText(path);
        // Casting to unsigned char keeps std::tolower defined for bytes above 127.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& claim : claims) {
          EXPECT_EQ(text.find(claim), std::string::npos) << command << " " << relative << ": " << claim;
        }
      }
      // An export must never create an original_files folder.
      EXPECT_FALSE(fs::exists(package / "original_files"));
      const std::string report = fileText(package / "reports" / "disk_report.txt");
      for (const std::string line :
           {"- Unsupported Voice/Sound not exported: ", "- Raw copies in this export: 0 (originals stay in the source"}) {
        EXPECT_NE(report.find(line), std::string::npos) << command << ": " << line;
      }
      EXPECT_NE(report.find("this export holds no copy of the container: it stays in the source and in any backup "
                            "package."),
                std::string::npos)
          << command;
      if (source == image) {
        EXPECT_NE(report.find("Source note: Disk image filesystem parsing is not implemented yet; this export holds "
                              "no copy of the image file"),
                  std::string::npos)
            << command;
      }
      // Where the original really is.
      const std::string where = command == "export-midi" ? report : fileText(package / "manifest.json");
      if (source == disk_) {
        EXPECT_NE(where.find("stays in the source and in any backup package"), std::string::npos) << command;
      }
    }
    // A backup does hold them, and keeps its texts.
    const std::string report = fileText(runAction("backup", source) / "reports" / "disk_report.txt");
    for (const std::string line : {"- Unsupported Voice/Sound preserved as RAW: 0", "- Raw preserved: 0",
                                    "container still preserved for future reverse engineering."}) {
      EXPECT_NE(report.find(line), std::string::npos) << line;
    }
    // The raw-source sentence appears in a backup report for the image source and never for the
    // folder.
    EXPECT_EQ(report.find("file is preserved as a raw source.") != std::string::npos, source == image);
  }
}

// A file-size limit stands in for a full disk: the copy that passes it fails
// on its own line and leaves nothing under its name, the rest of the package
// is written, and the command fails naming that copy.
TEST_F(CliPackage, ACopyThatDoesNotFitIsReportedAndLeavesNothingBehind) {
  // 1000 blocks of 512 or 1024 bytes, whichever the shell counts in.
  writeFile(disk_ / "BIG.K01", Bytes(2000000, 0x5A));
  // With either block size the limit is 512000 or 1024000 bytes, below BIG.K01's 2000000, so only
  // that copy goes over it; BIG.K01 is added after SetUp's snapshot, so this test does not compare
  // the source.
  const CliRun run = runCli("backup " + quoted(disk_) + " --out " + quoted(out_), "ulimit -f 1000;");
  // Exit code 1 marks a failed action, unlike 2 for the bad arguments in
  // BadArgumentsAndFailedActions.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("not written: original_files/DISK/BIG.K01: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the package is incomplete: 1 file(s) could not be written; the first was "
                         "original_files/DISK/BIG.K01 ("),
            std::string::npos)
      << run.err;
  // The package folder is still printed and created although the action failed.
  const fs::path package = run.out.substr(0, run.out.find('\n'));
  ASSERT_TRUE(fs::is_directory(package)) << run.out;
  const std::map<std::string, fs::path> written = filesBelow(package);
  EXPECT_EQ(written.count("original_files/DISK/BIG.K01"), 0u);
  // No ".partial" file may remain anywhere in the package.
  for (const auto& [relative, path] : written) EXPECT_EQ(relative.find(".partial"), std::string::npos) << relative;
  for (const std::string& common : kCommon) EXPECT_EQ(written.count(common), 1u) << common;
  const Json manifest = Json::parse(fileText(package / "manifest.json"));
  EXPECT_EQ(manifest["summary"]["failedFiles"], 1);
  for (const Json& record : manifest["files"]) {
    // For every record, the status starts with "Original file not preserved: " exactly when it is
    // BIG.K01's.
    const bool big = record["path"] == "DISK/BIG.K01";
    EXPECT_EQ(record["status"].get<std::string>().starts_with("Original file not preserved: "), big) << record;
  }
}

TEST_F(CliPackage, ImageSourceWithRawModeAndTheDefaultOutputFolder) {
  // A plain file given as the source makes an image source.
  const fs::path image = disk_ / "SUB" / "NOTES.TXT";
  // No --out is given: HOME points at the test folder, so the default output folder is made inside
  // it.
  const CliRun run = runCli("backup " + quoted(image) + " --mode file-plus-raw", "HOME=" + quoted(root_.path()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path package = run.out.substr(0, run.out.find('\n'));
  EXPECT_EQ(package.parent_path(), root_ / "Documents" / "Vexmoor" / "Exports" / "Vexmoor_Backups");
  // An image source's original is stored directly under original_files with no disk folder, and
  // file-plus-raw mode adds a byte copy under image/.
  EXPECT_EQ(keysOf(filesBelow(package)), withCommon({"original_files/NOTES.TXT", "image/NOTES.TXT"}));
  EXPECT_EQ(fileBytes(package / "image" / "NOTES.TXT"), fileBytes(image));
  EXPECT_NE(fileText(package / "logs" / "session_log.txt").find("] Backup started in File Backup + Raw Image mode."),
            std::string::npos);
  expectSourceUnchanged();
}

TEST_F(CliPackage, MockBackupAndTwoRunsInOneSecond) {
  // Two back-to-back runs must print different package folders, so packages made within one second
  // do not share a name.
  const CliRun first = runCli("backup --mock --out " + quoted(out_));
  const CliRun second = runCli("backup --mock --out " + quoted(out_));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(first.out, second.out);
  const fs::path package = first.out.substr(0, first.out.find('\n'));
  EXPECT_EQ(fileText(package / "original_files" / "MOCK_DISK" / "NOTES.TXT"),
            "Synthetic mock content for NOTES.TXT\n6E 6F 74 20 61 20 73 79 6E 74 68 20 64 61 74 61 20 66 69 6C 65");
  // The mock disk yields seven originals.
  EXPECT_EQ(filesBelow(package / "original_files").size(), 7u);
}

TEST_F(CliPackage, BadArgumentsAndFailedActions) {
  // HOME is the test's folder, so an accepted command cannot write into the real default folder.
  const std::string home = "HOME=" + quoted(root_.path());
  // Each of these exits 2: backup with no source, --mode raw, --mode on export-midi, --out with no
  // value, and an unknown option.
  for (const std::string args : {"backup", "backup --mock --mode raw", "export-midi --mock --mode file-plus-raw",
                                 "backup --mock --out", "export-sysex --mock --bogus"}) {
    EXPECT_EQ(runCli(args, home).exitCode, 2) << args;
  }
  // None of them created the default output folder under HOME.
  EXPECT_FALSE(fs::exists(root_ / "Documents"));
  // A missing source also exits 2.
  EXPECT_EQ(runCli("backup " + quoted(root_ / "missing") + " --out " + quoted(out_)).exitCode, 2);
  // An output folder that cannot hold packages fails the action.
  const CliRun blocked = runCli("backup --mock --out " + quoted(disk_ / "SONG.MID"));
  EXPECT_EQ(blocked.exitCode, 1);
  // Nothing is printed on standard output when no package was made.
  EXPECT_TRUE(blocked.out.empty());
  EXPECT_NE(blocked.err.find("Could not create folder"), std::string::npos) << blocked.err;
  expectSourceUnchanged();
}

}  // namespace
}  // namespace vexmoor
