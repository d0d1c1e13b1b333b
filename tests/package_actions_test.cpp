#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/packages/package_test_driver.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/files.hpp"
#include "vexmoor/common/sha256.hpp"
#include "vexmoor/export/host_write_arguments.hpp"
#include "vexmoor/export/manifest.hpp"
#include "vexmoor/export/package_paths.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/intake/detection.hpp"

namespace vexmoor {
namespace {

using testing::bytesOf;
using testing::convertibleKxx;
using testing::fixtureBytes;
using testing::kStandardMidi;
using testing::MemoryPackage;

struct Source {
  std::vector<SourceEntry> entries;
  MemoryPackage package;

  Source& add(const std::string& path, Bytes content) {
    const std::string name = path.substr(path.rfind('/') + 1);
    PickedFile picked{name, content.size(), 1779000000000, path};
    entries.push_back({readScannedFile(picked, content, DigestService::available), true});
    package.contents.push_back(std::move(content));
    return *this;
  }

  Source& addWithoutData(const std::string& path) {
    add(path, bytesOf("gone"));
    entries.back().hasData = false;
    package.contents.back().reset();
    return *this;
  }

  PackageActionRequest request(const std::string& action, const std::string& mode = "file") const {
    PackageActionRequest request;
    request.action = *parsePackageAction(action);
    request.backupFolderName = "Vexmoor_Test";
    request.sourceFiles = entries;
    request.mode = *parseBackupMode(mode);
    std::vector<ScannedFile> files;
    for (const SourceEntry& entry : entries) files.push_back(entry.scanned);
    request.report = buildReportRecord(std::nullopt, files, std::nullopt, "2026-05-17T00:30:05.000Z");
    request.sessionLog = {"[00:30:00] Ready. Select a folder, image, or mock disk.",
                          "[00:30:00] Read-only mode is active."};
    request.now = 1779000000000;
    return request;
  }

  // Runs the action to its end on the in-memory package.
  MemoryPackage& run(const PackageActionRequest& request) {
    PackageSteps steps(request);
    package.run(steps);
    return package;
  }
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::vector<std::string> kCommonFiles = {"reports/disk_report.txt", "reports/disk_report.json",
                                               "logs/session_log.txt", "manifest.json"};

// No two files of the package would land on one file where case is ignored.
void expectNoCaseClash(const MemoryPackage& package) {
  std::set<std::string> folded;
  for (const auto& [path, bytes] : package.files) {
    std::string key = path;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(folded.insert(key).second) << path;
  }
}

TEST(PackageBackup, ImageSourceInBothModes) {
  for (const std::string mode : {"file", "file-plus-raw"}) {
    SCOPED_TRACE(mode);
    Source source;
    source.add("DISK 1.img", bytesOf("raw disk image"));
    source.package.image = bytesOf("raw disk image");
    PackageActionRequest request = source.request("backup", mode);
    request.imageFileName = "DISK 1.img";
    const MemoryPackage& package = source.run(request);
    ASSERT_TRUE(package.result) << package.failure;

    std::vector<std::string> expected = {"original_files/DISK 1.img"};
    if (mode == "file-plus-raw") expected.push_back("image/DISK 1.img");
    expected.insert(expected.end(), kCommonFiles.begin(), kCommonFiles.end());
    EXPECT_EQ(package.writeOrder, expected);
    if (mode == "file-plus-raw") {
      EXPECT_EQ(package.files.at("image/DISK 1.img"), bytesOf("raw disk image"));
    }

    // The image counts in the total, yet only the entry reports progress.
    ASSERT_EQ(package.progress.size(), 1u);
    EXPECT_EQ(package.progress[0].phase, "file-backup");
    EXPECT_EQ(package.progress[0].completed, 1u);
    EXPECT_EQ(package.progress[0].total, 2u);
    EXPECT_EQ(package.progress[0].message, "Copied DISK 1.img");

    const PackageResult& result = *package.result;
    EXPECT_EQ(result.fileBackupStatus, "completed");
    EXPECT_EQ(result.copiedFiles, 1u);
    EXPECT_EQ(result.failedFiles, 0u);
    EXPECT_EQ(result.rawImageStatus, "not-available");
    EXPECT_EQ(has(result.messages, "Image source copied to image/DISK 1.img."), mode == "file-plus-raw");
    EXPECT_EQ(result.messages.front(), "Backup-only package started. MIDI and SysEx export were not run.");
    EXPECT_EQ(result.messages.back(), "Backup-only package complete.");
    if (mode == "file") {
      EXPECT_EQ(result.rawImageFailureReason, "Raw image backup was not requested.");
    }
    EXPECT_EQ(result.fullExport.status, "success");
  }
}

TEST(PackageBackup, ImageCopyFailureIsCountedAndTheBackupGoesOn) {
  Source source;
  source.add("DISK.img", bytesOf("raw"));
  PackageActionRequest request = source.request("backup", "file-plus-raw");
  request.imageFileName = "DISK.img";
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("image/") ? std::optional<std::string>("disk full") : std::nullopt;
  };
  const MemoryPackage& package = source.run(request);
  ASSERT_TRUE(package.result);
  EXPECT_EQ(package.result->copiedFiles, 1u);
  EXPECT_EQ(package.result->failedFiles, 1u);
  EXPECT_EQ(package.result->fileBackupStatus, "completed-with-errors");
  EXPECT_TRUE(has(package.result->messages, "Could not copy image DISK.img: disk full"));
}

// A copy that failed is never listed as preserved.
TEST(PackageBackup, EntriesThatAllFailAreReportedAsNotPreserved) {
  Source source;
  source.add("DISK/A.T01", bytesOf("one")).add("DISK/B.K01", bytesOf("two")).addWithoutData("DISK/C.M01");
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("original_files/") ? std::optional<std::string>("Access is denied.") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result) << package.failure;
  const PackageResult& result = *package.result;
  EXPECT_EQ(result.fileBackupStatus, "completed-with-errors");
  EXPECT_EQ(result.copiedFiles, 0u);
  EXPECT_EQ(result.failedFiles, 3u);
  EXPECT_TRUE(package.progress.empty());
  EXPECT_TRUE(has(result.messages, "Could not copy DISK/A.T01: Access is denied."));
  EXPECT_TRUE(has(result.messages, "Could not copy DISK/C.M01: No readable file bytes are available."));
  EXPECT_EQ(package.writeOrder, kCommonFiles);

  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["summary"]["originalFiles"], 0);
  EXPECT_EQ(manifest["summary"]["failedFiles"], 3);
  EXPECT_EQ(manifest["files"][0]["status"], "Original file not preserved: Access is denied.");
  EXPECT_EQ(manifest["files"][2]["status"], "Original file not preserved: No readable file bytes are available.");

  const Json report = Json::parse(package.text("reports/disk_report.json"));
  EXPECT_EQ(report["backup"]["fileBackup"]["status"], "completed-with-errors");
}

// Source paths that become one package path keep every original.
TEST(PackageBackup, CollidingPackagePathsAreMadeUnique) {
  Source source;
  source.add("DISK/a:b.T01", bytesOf("colon"))
      .add("DISK/a?b.T01", bytesOf("question"))
      .add("DISK/a_b_2.T01", bytesOf("natural"))
      .add("DISK/Song.K01", bytesOf("mixed case"))
      .add("DISK/SONG.K01", bytesOf("upper case"));
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.result->copiedFiles, 5u);
  expectNoCaseClash(package);
  EXPECT_EQ(package.files.at("original_files/DISK/a_b.T01"), bytesOf("colon"));
  EXPECT_EQ(package.files.at("original_files/DISK/a_b_3.T01"), bytesOf("question"));
  EXPECT_EQ(package.files.at("original_files/DISK/a_b_2.T01"), bytesOf("natural"));
  EXPECT_EQ(package.files.at("original_files/DISK/Song.K01"), bytesOf("mixed case"));
  EXPECT_EQ(package.files.at("original_files/DISK/SONG_2.K01"), bytesOf("upper case"));

  const std::vector<PackagePathChange>& changes = package.result->packagePathChanges;
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].source, "DISK/a?b.T01");
  EXPECT_EQ(changes[0].intended, "original_files/DISK/a_b.T01");
  EXPECT_EQ(changes[0].written, "original_files/DISK/a_b_3.T01");

  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_FALSE(manifest["files"][0].contains("packagePath"));
  EXPECT_EQ(manifest["files"][1]["packagePath"], "original_files/DISK/a_b_3.T01");
  const Json report = Json::parse(package.text("reports/disk_report.json"));
  EXPECT_EQ(report["backup"]["packagePathChanges"][1]["written"], "original_files/DISK/SONG_2.K01");
  EXPECT_NE(package.text("reports/disk_report.txt").find("DISK/a?b.T01 -> original_files/DISK/a_b_3.T01"),
            std::string::npos);
}

TEST(PackageBackup, AFileNeverTakesTheNameOfAnotherOriginalsFolder) {
  Source source;
  source.add("DISK/A:", bytesOf("file named A")).add("DISK/A?/x.T01", bytesOf("inside A"));
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result);
  EXPECT_EQ(package.files.at("original_files/DISK/A/x.T01"), bytesOf("inside A"));
  EXPECT_EQ(package.files.at("original_files/DISK/A_2"), bytesOf("file named A"));
}

TEST(PackageFinish, LogIsTheStartingLogFollowedByTheUntimedMessages) {
  Source source;
  source.add("DISK/NOTES.TXT", bytesOf("hello"));
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result);
  EXPECT_EQ(package.text("logs/session_log.txt"),
            "[00:30:00] Ready. Select a folder, image, or mock disk.\n[00:30:00] Read-only mode is active.\n"
            "Backup-only package started. MIDI and SysEx export were not run.\nBackup-only package complete.");
  const std::string manifest = package.text("manifest.json");
  EXPECT_NE(manifest.back(), '\n');
  const Json parsed = Json::parse(manifest);
  EXPECT_EQ(parsed["createdAt"], "2026-05-17T06:40:00.000Z");
  EXPECT_EQ(parsed["packageName"], "Vexmoor_Test");
  EXPECT_EQ(parsed["files"][0]["sha256"], sha256Hex(bytesOf("hello")));
}

TEST(PackageFinish, AFailedFinishingWriteFailsTheAction) {
  Source source;
  source.add("DISK/NOTES.TXT", bytesOf("hello"));
  source.package.failWrite = [](const std::string& path) {
    return path == "logs/session_log.txt" ? std::optional<std::string>("No space left on device") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("backup"));
  EXPECT_FALSE(package.result);
  EXPECT_EQ(package.failure, "No space left on device");
  EXPECT_EQ(package.files.count("manifest.json"), 0u);
}

TEST(PackageMidi, NothingExportableWritesOnlyTheCommonFiles) {
  Source source;
  source.add("DISK/NOTES.TXT", bytesOf("not a synth data file")).addWithoutData("DISK/GONE.K01");
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.writeOrder, kCommonFiles);
  EXPECT_TRUE(package.reads.empty());
  EXPECT_EQ(package.result->messages.back(), "No exportable MIDI data found.");
  EXPECT_EQ(package.result->rawImageFailureReason, "Raw image backup was not requested by MIDI export.");
  // The entry without data is passed over without a progress report.
  ASSERT_EQ(package.progress.size(), 1u);
  EXPECT_EQ(package.progress[0].message, "MIDI export checked DISK/NOTES.TXT");
  EXPECT_EQ(package.result->midiDecode.kxxFilesFound, 1u);
  EXPECT_TRUE(package.result->midiDecode.attempted);
}

TEST(PackageMidi, AKxxFileThatFailsStillGetsItsDebugFiles) {
  Source source;
  source.add("DISK/TINY.K01", bytesOf("KSEQ-UNKNOWN-RA"));
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  std::vector<std::string> expected = {"debug/TINY.decode.json", "debug/TINY.decode.txt"};
  expected.insert(expected.end(), kCommonFiles.begin(), kCommonFiles.end());
  EXPECT_EQ(package.writeOrder, expected);

  const PackageResult& result = *package.result;
  EXPECT_EQ(result.midiExported, 0u);
  EXPECT_EQ(result.kseqAttempted, 1u);
  EXPECT_EQ(result.midiDecode.failed, 1u);
  ASSERT_EQ(result.midiDecode.failedFiles.size(), 1u);
  EXPECT_EQ(result.midiDecode.failedFiles[0].reason, "Experimental decoder");  // the first warning
  EXPECT_EQ(result.midiDecode.failedFiles[0].debug, "debug/TINY.decode.json");
  EXPECT_TRUE(has(result.messages, "DISK/TINY.K01: MIDI not exported (failed); no raw/SysEx side output was created."));
  EXPECT_EQ(result.fullExport.status, "failed");

  const std::string debugJson = package.text("debug/TINY.decode.json");
  EXPECT_EQ(debugJson.back(), '\n');
  EXPECT_EQ(Json::parse(debugJson)["cleanMidiFileName"], "TINY.mid");
  EXPECT_NE(package.text("debug/TINY.decode.txt").find("\nClean MIDI: TINY.mid\n"), std::string::npos);
  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["status"], "Experimental Kxx MIDI export attempted");
}

TEST(PackageMidi, ConvertsCopiesAndKeepsEveryOutputApart) {
  Source source;
  source.add("DISK/SONG.MID", kStandardMidi)
      .add("DISK/SONG.K01", convertibleKxx())
      .add("DISK/ONE_NOTE.M01", fixtureBytes("kseq/ONE_NOTE.M01"))
      .add("DISK/UNKNOWN_BYTE.M02", fixtureBytes("kseq/UNKNOWN_BYTE.M02"));
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  expectNoCaseClash(package);
  const PackageResult& result = *package.result;

  // The Standard MIDI copy keeps SONG.MID; the Kxx output, SONG.mid on its
  // own, would land on it where case is ignored, so it is numbered with its debug files.
  EXPECT_EQ(package.files.at("midi/SONG.MID"), kStandardMidi);
  ASSERT_EQ(package.files.count("midi/SONG_2.mid"), 1u);
  EXPECT_EQ(package.files.count("debug/SONG_2.decode.json"), 1u);
  EXPECT_EQ(Json::parse(package.text("debug/SONG_2.decode.json"))["cleanMidiFileName"], "SONG_2.mid");
  ASSERT_EQ(package.files.count("midi/ONE_NOTE.mid"), 1u);
  EXPECT_EQ(package.files.count("midi/UNKNOWN_BYTE.mid"), 0u);

  EXPECT_EQ(result.midiExported, 3u);
  EXPECT_EQ(result.kseqAttempted, 3u);
  EXPECT_EQ(result.kseqConverted, 2u);
  ASSERT_EQ(result.midiDecode.exportedFiles.size(), 1u);
  EXPECT_EQ(result.midiDecode.exportedFiles[0].midi, "midi/SONG_2.mid");
  ASSERT_EQ(result.kseqFailures.size(), 1u);
  EXPECT_TRUE(result.kseqFailures[0].starts_with("DISK/UNKNOWN_BYTE.M02: "));
  EXPECT_TRUE(has(result.messages, "DISK/SONG.MID: Standard MIDI copied."));
  EXPECT_TRUE(has(result.messages, "DISK/SONG.K01: Experimental MIDI exported: midi/SONG_2.mid"));
  EXPECT_TRUE(has(result.messages, "DISK/ONE_NOTE.M01: KSEQ converted to MIDI: midi/ONE_NOTE.mid"));
  EXPECT_EQ(result.messages.back(), "MIDI-only export complete: 3 file(s).");
  EXPECT_FALSE(result.packagePathChanges.empty());
  EXPECT_EQ(package.progress.size(), 4u);
  // The Standard MIDI copy is written from the entry itself, not read.
  EXPECT_EQ(package.reads, (std::vector<std::size_t>{1, 2, 3}));
}

TEST(PackageMidi, AFailedWriteFailsTheActionAndWritesNoReport) {
  Source source;
  source.add("DISK/SONG.K01", convertibleKxx());
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("midi/") ? std::optional<std::string>("Permission denied") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("midi"));
  EXPECT_FALSE(package.result);
  EXPECT_EQ(package.failure, "Permission denied");
  EXPECT_EQ(package.writeOrder, (std::vector<std::string>{"debug/SONG.decode.json", "debug/SONG.decode.txt"}));
}

TEST(PackageVoice, NoVoiceBankWritesOnlyTheCommonFiles) {
  Source source;
  source.add("DISK/SONG.K01", bytesOf("KSEQ-UNKNOWN-RAW")).add("DISK/NOTES.TXT", bytesOf("text"));
  const MemoryPackage& package = source.run(source.request("voice-sysex"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.writeOrder, kCommonFiles);
  const PackageResult& result = *package.result;
  EXPECT_TRUE(has(result.messages,
                  "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL."));
  EXPECT_EQ(result.messages.back(), "No valid Voice SysEx Bank .syx files were created.");
  ASSERT_EQ(package.progress.size(), 2u);
  EXPECT_EQ(package.progress[0].message, "SysEx export skipped DISK/SONG.K01");
  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["status"], "Experimental Kxx MIDI export attempted; raw file preserved");
}

TEST(PackageVoice, BanksAndTheirSideFilesNeverOverwriteEachOther) {
  Source source;
  source.add("DISK/a?b.T01", testing::voiceBank(5))
      .add("DISK/a_b.T01", testing::voiceBank(5))
      .add("DISK/SHORT.J01", testing::voiceBank(5, "SY1 SYNALL", 9000));
  const MemoryPackage& package = source.run(source.request("voice-sysex"));
  ASSERT_TRUE(package.result) << package.failure;
  expectNoCaseClash(package);
  const PackageResult& result = *package.result;
  EXPECT_EQ(result.sysexExported, 2u);
  EXPECT_EQ(result.fullExport.voiceSound.unsupported, 1u);
  EXPECT_EQ(package.files.count("sysex/a_b.syx"), 1u);
  EXPECT_EQ(package.files.count("sysex/a_b_2.syx"), 1u);
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/a_b_2.syx.manifest.json"), 1u);
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/a_b_2.zi2da77-safe.decode.json"), 1u);
  // The blocked bank still gets its debug files, but no bank.
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/SHORT.zi2da77-safe.decode.txt"), 1u);
  EXPECT_EQ(package.files.count("sysex/SHORT.syx"), 0u);
  ASSERT_EQ(result.sysexExport.files.size(), 2u);
  EXPECT_EQ(result.sysexExport.files[1].sysex, "sysex/a_b_2.syx");
  EXPECT_EQ(result.fullExport.debug.filesWritten.size(), 6u);
  const std::string lastButOne = result.messages[result.messages.size() - 2];
  EXPECT_TRUE(lastButOne.starts_with("ZI2DA77-safe Voice SysEx exported: 2 file(s), ")) << lastButOne;
  EXPECT_EQ(result.messages.back(), "Voice SysEx Bank export complete: 2 .syx file(s).");
  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["status"], "ZI2DA77-safe Voice SysEx Bank export checked");
  EXPECT_EQ(manifest["summary"]["sysexFiles"], 2);
}

TEST(PackagePaths, NumberedNamesAndClaims) {
  EXPECT_EQ(PackagePathRegistry::numberedName("SONG.mid", 2), "SONG_2.mid");
  EXPECT_EQ(PackagePathRegistry::numberedName("README", 3), "README_3");
  EXPECT_EQ(PackagePathRegistry::numberedName(".hidden", 2), ".hidden_2");
  EXPECT_EQ(PackagePathRegistry::safePath("midi//a:b?.mid"), "midi/a_b_.mid");

  PackagePathRegistry paths;
  EXPECT_EQ(paths.claim("midi/A.mid"), "midi/A.mid");
  EXPECT_EQ(paths.claim("midi/a.MID"), "midi/a_2.MID");
  EXPECT_EQ(paths.claim("midi/A.mid"), "midi/A_3.mid");
  EXPECT_FALSE(paths.isFree("midi"));  // a folder in use
  EXPECT_TRUE(paths.isFree("debug/A.mid"));
}

TEST(HostWriteArguments, BytesAsAPlainListOfNumbers) {
  const Bytes bytes{0, 9, 10, 99, 100, 255};
  const std::string json = hostWriteBinaryArguments("C:\\out/\"x\".mid", bytes);
  EXPECT_EQ(json, "{\"path\":\"C:\\\\out/\\\"x\\\".mid\",\"bytes\":[0,9,10,99,100,255]}");
  EXPECT_EQ(hostWriteBinaryArguments("e", {}), "{\"path\":\"e\",\"bytes\":[]}");
  const Json parsed = Json::parse(hostWriteTextArguments("p", "Привет\n"));
  EXPECT_EQ(parsed["contents"], "Привет\n");
}

}  // namespace
}  // namespace vexmoor
