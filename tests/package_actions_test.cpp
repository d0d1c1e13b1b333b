/*
 * Runs the backup, MIDI and voice SysEx package actions against an in-memory package and checks
 * their output: which files were written and in what order, the result record, the progress
 * reports, the manifest and both reports. Source keeps scanned entries and package contents side
 * by side. Its request() wraps them in a PackageActionRequest with a fixed folder name, log and
 * time, and run() drives PackageSteps to the end. Tests set failWrite on the package to make
 * chosen paths fail, then check whether the action counts the failure and goes on or stops. The
 * last tests check PackagePathRegistry naming (numbering, safe forms, cutting names to
 * kMaxNameBytes) and the JSON built for host write calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/packages/package_test_driver.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/files.hpp"
#include "vexmoor/common/json_write.hpp"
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

// Keeps entries and package.contents in step, one slot each per add, so entry i's bytes sit at
// contents[i]; the tests that check package.reads rely on this index order.
struct Source {
  // Each entry holds the scanned record and whether its bytes can be read; request() copies these
  // into the action request.
  std::vector<SourceEntry> entries;
  MemoryPackage package;

  // Adds a file at a slash-separated source path and returns the Source so calls can be chained.
  Source& add(const std::string& path, Bytes content) {
    // If the path has no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the
    // name: "DISK/A.T01" gives "A.T01" and "DISK 1.img" stays "DISK 1.img".
    const std::string name = path.substr(path.rfind('/') + 1);
    // The size is read here, before content is moved into the package below.
    PickedFile picked{name, content.size(), 1779000000000, path};
    // The entry is scanned from the bytes first, and only then are the bytes moved into the
    // package slot; swapping the two steps would scan moved-from bytes.
    entries.push_back({readScannedFile(picked, content, DigestService::available), true});
    package.contents.push_back(std::move(content));
    return *this;
  }

  // Builds an entry that scans like a real file, so it keeps its place in the manifest and
  // reports, but has no bytes when the action runs.
  Source& addWithoutData(const std::string& path) {
    // Placeholder bytes give the scan something to read; both fields touched below are then the
    // last elements that add just pushed.
    add(path, bytesOf("gone"));
    entries.back().hasData = false;
    package.contents.back().reset();
    return *this;
  }

  // Builds a request from the current entries; the action and mode names must be names that
  // enumFromName knows, because its result is dereferenced without a check.
  PackageActionRequest request(const std::string& action, const std::string& mode = "file") const {
    PackageActionRequest request;
    request.action = *enumFromName<PackageAction>(action);
    request.backupFolderName = "Vexmoor_Test";
    // The request takes a copy of the entries, so adding files afterwards does not change a
    // request that was already built.
    request.sourceFiles = entries;
    request.mode = *enumFromName<BackupMode>(mode);
    std::vector<ScannedFile> files;
    for (const SourceEntry& entry : entries) files.push_back(entry.scanned);
    // The report record is built from the scanned files only, with the two optional arguments left
    // empty.
    request.report = buildReportRecord(std::nullopt, files, std::nullopt, "2026-05-17T00:30:05.000Z");
    // These two lines are the starting log; the finishing test expects the session log file to
    // begin with them word for word.
    request.sessionLog = {"[00:30:00] Ready. Select a folder, image, or mock disk.",
                          "[00:30:00] Read-only mode is active."};
    // A fixed time in place of a clock reading keeps the generated files the same on every run.
    request.now = 1779000000000;
    return request;
  }

  // Runs the action to its end on the in-memory package.
  MemoryPackage& run(const PackageActionRequest& request) {
    // The steps read the request, and the package carries out their reads and writes and records
    // the result or the failure. The returned reference stays valid only as long as this Source
    // does.
    PackageSteps steps(request);
    package.run(steps);
    return package;
  }
};

// A file system that takes no file or folder name longer than 255 bytes.
std::optional<std::string> refuseLongNames(const std::string& path) {
  // Walks the path one component at a time: "a/b" gives the lengths 1 and 1, and an empty
  // component from "//" has length 0 and passes.
  for (std::size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
    slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    // Only a component of more than 255 bytes is refused, so a name of exactly 255 bytes is
    // written.
    if (end - start > 255) return "File name too long";
  }
  // An empty optional lets the write go ahead; this has the shape of failWrite and is assigned to
  // it directly.
  return std::nullopt;
}

// Same npos wrap as in Source::add: a path with no slash is returned whole.
std::string lastComponent(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Matches whole lines only; a message that merely contains the text does not count.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The JSON writer refuses text that is not UTF-8.
bool isUtf8(const std::string& text) {
  // Serializing a Json string throws type_error when the text is not valid UTF-8; the serialized
  // output itself is thrown away.
  try {
    static_cast<void>(Json(text).dump());
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// The four files that every finished action writes last, in this order; the tests append them
// after whatever the action wrote first.
const std::vector<std::string> kCommonFiles = {"reports/disk_report.txt", "reports/disk_report.json",
                                               "logs/session_log.txt", "manifest.json"};

// No two files of the package would land on one file where case is ignored.
void expectNoCaseClash(const MemoryPackage& package) {
  // Lowercases each path and uses insert's false return to flag a second path that folds to the
  // same key, naming that path in the failure.
  std::set<std::string> folded;
  for (const auto& [path, bytes] : package.files) {
    std::string key = path;
    // Going through unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which the C library does not accept.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(folded.insert(key).second) << path;
  }
}

// Runs the same image source once for each backup mode and compares what each mode writes and
// reports.
TEST(PackageBackup, ImageSourceInBothModes) {
  // SCOPED_TRACE adds the mode to every failure, so a failing check shows which pass of the loop
  // it came from.
  for (const std::string mode : {"file", "file-plus-raw"}) {
    SCOPED_TRACE(mode);
    Source source;
    source.add("DISK 1.img", bytesOf("raw disk image"));
    // The package holds the image bytes, and imageFileName below names the image for the request.
    source.package.image = bytesOf("raw disk image");
    PackageActionRequest request = source.request("backup", mode);
    request.imageFileName = "DISK 1.img";
    const MemoryPackage& package = source.run(request);
    ASSERT_TRUE(package.result) << package.failure;

    // Write order: the original copy first, then the image copy only when raw images are asked
    // for, then the common files.
    std::vector<std::string> expected = {"original_files/DISK 1.img"};
    if (mode == "file-plus-raw") expected.push_back("image/DISK 1.img");
    expected.insert(expected.end(), kCommonFiles.begin(), kCommonFiles.end());
    EXPECT_EQ(package.writeOrder, expected);
    if (mode == "file-plus-raw") {
      EXPECT_EQ(package.files.at("image/DISK 1.img"), bytesOf("raw disk image"));
    }

    // The image counts in the total, yet only the entry reports progress.
    ASSERT_EQ(package.progress.size(), 1u);
    EXPECT_EQ(nameOf(package.progress[0].phase), "file-backup");
    EXPECT_EQ(package.progress[0].completed, 1u);
    // The image adds one to the total of two, but it sends no report of its own, so the only
    // report shows 1 of 2.
    EXPECT_EQ(package.progress[0].total, 2u);
    EXPECT_EQ(package.progress[0].message, "Copied DISK 1.img");

    const PackageResult& result = *package.result;
    EXPECT_EQ(nameOf(result.fileBackupStatus), "completed");
    EXPECT_EQ(result.copiedFiles, 1u);
    EXPECT_EQ(result.failedFiles, 0u);
    // In "file" mode the image record is "not-available" even though an image source is given.
    EXPECT_EQ(nameOf(result.rawImageStatus), mode == "file" ? "not-available" : "created");
    EXPECT_EQ(has(result.messages, "Image source copied to image/DISK 1.img."), mode == "file-plus-raw");
    EXPECT_EQ(result.messages.front(), "Backup-only package started. MIDI and SysEx export were not run.");
    EXPECT_EQ(result.messages.back(), "Backup-only package complete.");
    if (mode == "file") {
      EXPECT_EQ(result.rawImageFailureReason, "Raw image backup was not requested.");
    }
    EXPECT_EQ(result.fullExport.status, FullExportStatus::success);
  }
}

// A failed image write counts as a failed file but does not stop the action: the entry is still
// copied and a result is produced.
TEST(PackageBackup, ImageCopyFailureIsCountedAndTheBackupGoesOn) {
  Source source;
  source.add("DISK.img", bytesOf("raw"));
  PackageActionRequest request = source.request("backup", "file-plus-raw");
  request.imageFileName = "DISK.img";
  // Only paths under "image/" fail; the original copy and the finishing files are written
  // normally.
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("image/") ? std::optional<std::string>("disk full") : std::nullopt;
  };
  const MemoryPackage& package = source.run(request);
  ASSERT_TRUE(package.result);
  EXPECT_EQ(package.result->copiedFiles, 1u);
  EXPECT_EQ(package.result->failedFiles, 1u);
  EXPECT_EQ(nameOf(package.result->fileBackupStatus), "completed-with-errors");
  EXPECT_TRUE(has(package.result->messages, "Could not copy image DISK.img: disk full"));
}

// The raw image record says what the package holds: the image copy when one
// was written, why not when it failed, and the plan of the mode otherwise.
TEST(PackageBackup, RawImageRecordTellsWhatThePackageHolds) {
  // Each case sets the mode, whether an image source is named and whether its write fails, and
  // gives the record, JSON and text line expected from that setup.
  struct Case {
    const char* what;
    std::string mode;
    bool imageSource;
    bool imageWriteFails;
    std::string status;
    std::optional<std::string> filename;
    std::optional<std::string> reason;
    std::string reportLine;
  };
  const std::string noDevice =
      "No readable raw or block device is exposed to the browser workflow; native raw imaging is future work.";
  // Only "image copied" names a file. The other three cases give a reason: the write error, no
  // image source, or the mode.
  const Case cases[] = {
      {"image copied", "file-plus-raw", true, false, "created", "image/DISK 1.img", std::nullopt,
       "Raw image: created (image/DISK 1.img)"},
      {"image copy failed", "file-plus-raw", true, true, "failed", std::nullopt, "disk full",
       "Raw image: failed - disk full"},
      {"no image source", "file-plus-raw", false, false, "not-available", std::nullopt, noDevice,
       "Raw image: not-available - " + noDevice},
      {"not requested", "file", true, false, "not-available", std::nullopt, "Raw image backup was not requested.",
       "Raw image: not-available - Raw image backup was not requested."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Source source;
    source.add("DISK 1.img", bytesOf("raw disk image"));
    source.package.image = bytesOf("raw disk image");
    PackageActionRequest request = source.request("backup", c.mode);
    if (c.imageSource) request.imageFileName = "DISK 1.img";
    if (c.imageWriteFails) {
      source.package.failWrite = [](const std::string& path) {
        return path.starts_with("image/") ? std::optional<std::string>("disk full") : std::nullopt;
      };
    }
    const MemoryPackage& package = source.run(request);
    ASSERT_TRUE(package.result) << package.failure;
    const PackageResult& result = *package.result;
    EXPECT_EQ(nameOf(result.rawImageStatus), c.status);
    EXPECT_EQ(result.rawImageFilename, c.filename);
    // With no reason the result field is an empty string, not an absent value, hence value_or("").
    EXPECT_EQ(result.rawImageFailureReason, c.reason.value_or(""));
    const Json answer = toJson(result);
    // The result JSON has the rawImageFilename key only when a file was written.
    EXPECT_EQ(answer.contains("rawImageFilename"), c.filename.has_value());
    if (c.filename) {
      EXPECT_EQ(package.files.count(*c.filename), 1u);
    }

    // Only the keys that apply are added, so comparing the whole object also checks that no extra
    // keys appear in the report.
    Json expected = Json::object();
    expected["status"] = c.status;
    if (c.filename) expected["filename"] = *c.filename;
    if (c.reason) expected["reason"] = *c.reason;
    EXPECT_EQ(Json::parse(package.text("reports/disk_report.json"))["backup"]["rawImage"], expected);
    // The newlines on both sides require the line to stand whole in the text report.
    EXPECT_NE(package.text("reports/disk_report.txt").find("\n" + c.reportLine + "\n"), std::string::npos);
  }
}

// A copy that failed is never listed as preserved.
TEST(PackageBackup, EntriesThatAllFailAreReportedAsNotPreserved) {
  // Two entries fail at their write and the third has no bytes at all; each of the three counts as
  // a failed file with its own reason.
  Source source;
  source.add("DISK/A.T01", bytesOf("one")).add("DISK/B.K01", bytesOf("two")).addWithoutData("DISK/C.M01");
  // Every original copy is refused; the report and manifest writes outside "original_files/" still
  // go through.
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("original_files/") ? std::optional<std::string>("Access is denied.") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result) << package.failure;
  const PackageResult& result = *package.result;
  EXPECT_EQ(nameOf(result.fileBackupStatus), "completed-with-errors");
  EXPECT_EQ(result.copiedFiles, 0u);
  EXPECT_EQ(result.failedFiles, 3u);
  // No progress report is sent for a copy that failed.
  EXPECT_TRUE(package.progress.empty());
  EXPECT_TRUE(has(result.messages, "Could not copy DISK/A.T01: Access is denied."));
  EXPECT_TRUE(has(result.messages, "Could not copy DISK/C.M01: No readable file bytes are available."));
  // Failed writes are left out of writeOrder, so only the common files are listed.
  EXPECT_EQ(package.writeOrder, kCommonFiles);

  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["summary"]["originalFiles"], 0);
  EXPECT_EQ(manifest["summary"]["failedFiles"], 3);
  // Manifest file records follow the entry order: index 0 is A.T01 and index 2 is the entry
  // without data.
  EXPECT_EQ(manifest["files"][0]["status"], "Original file not preserved: Access is denied.");
  EXPECT_EQ(manifest["files"][2]["status"], "Original file not preserved: No readable file bytes are available.");

  const Json report = Json::parse(package.text("reports/disk_report.json"));
  EXPECT_EQ(report["backup"]["fileBackup"]["status"], "completed-with-errors");
}

// Source paths that become one package path keep every original.
TEST(PackageBackup, CollidingPackagePathsAreMadeUnique) {
  // "a:b" and "a?b" both become "a_b" once made safe, "a_b_2" is a source name of its own, and the
  // two "Song" names differ only in case.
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
  // "a?b" is given _3 rather than _2 even though "DISK/a_b_2.T01" comes after it in the source, so
  // that later entry keeps its own name.
  EXPECT_EQ(package.files.at("original_files/DISK/a_b_3.T01"), bytesOf("question"));
  EXPECT_EQ(package.files.at("original_files/DISK/a_b_2.T01"), bytesOf("natural"));
  EXPECT_EQ(package.files.at("original_files/DISK/Song.K01"), bytesOf("mixed case"));
  // The second name that folds to "song.k01" is numbered _2.
  EXPECT_EQ(package.files.at("original_files/DISK/SONG_2.K01"), bytesOf("upper case"));

  const std::vector<PackagePathChange>& changes = package.result->packagePathChanges;
  // Only renames are listed: "a?b" and "SONG". "a:b" is written at its safe path with no number,
  // so it has no change record.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].source, "DISK/a?b.T01");
  EXPECT_EQ(changes[0].intended, "original_files/DISK/a_b.T01");
  EXPECT_EQ(changes[0].written, "original_files/DISK/a_b_3.T01");

  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["packagePath"], "original_files/DISK/a_b.T01");  // made safe
  EXPECT_EQ(manifest["files"][1]["packagePath"], "original_files/DISK/a_b_3.T01");
  EXPECT_FALSE(manifest["files"][2].contains("packagePath"));  // written under its own path
  const Json report = Json::parse(package.text("reports/disk_report.json"));
  EXPECT_EQ(report["backup"]["packagePathChanges"][1]["written"], "original_files/DISK/SONG_2.K01");
  EXPECT_NE(package.text("reports/disk_report.txt").find("DISK/a?b.T01 -> original_files/DISK/a_b_3.T01"),
            std::string::npos);
}

// Names that are not UTF-8 get package names that are, and the manifest
// names the file written for each of them.
TEST(PackageBackup, NamesThatAreNotUtf8StayDistinctAndNamed) {
  // Each case pairs a source path with the path it is expected to be written under.
  struct Case {
    std::string path;
    std::string written;
  };
  // Bytes that are not valid UTF-8 become %XX in upper-case hex. A literal "%" in a name that is
  // escaped becomes "%25", as in "50%" + 0xE9 giving "50%25%E9". Folder names are escaped the same
  // way.
  const Case cases[] = {
      {"DISK/S\x80.K01", "original_files/DISK/S%80.K01"},
      {"DISK/S\x81.K01", "original_files/DISK/S%81.K01"},
      {"DISK/S\xff.K01", "original_files/DISK/S%FF.K01"},
      {"DISK/S%80.K01", "original_files/DISK/S%80_2.K01"},  // UTF-8 itself, but its name is taken
      {"DISK/50%\xe9.T01", "original_files/DISK/50%25%E9.T01"},
      {"D\xc9/X.T01", "original_files/D%C9/X.T01"},
  };
  Source source;
  // Each file gets distinct content ("file 0", "file 1", and so on), so the checks below can tell
  // which source ended up at which path.
  for (std::size_t i = 0; i < std::size(cases); ++i) source.add(cases[i].path, bytesOf("file " + std::to_string(i)));
  source.add("DISK/PLAIN.T01", bytesOf("plain"));
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.result->copiedFiles, std::size(cases) + 1);

  const Json manifest = Json::parse(package.text("manifest.json"));
  ASSERT_EQ(manifest["files"].size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].written);
    EXPECT_EQ(package.files.at(cases[i].written), bytesOf("file " + std::to_string(i)));
    EXPECT_EQ(manifest["files"][i]["packagePath"], cases[i].written);
  }
  // The plain name needed no change, so its manifest record has no packagePath.
  EXPECT_FALSE(manifest["files"][std::size(cases)].contains("packagePath"));
  // Every path written to the package, escaped or not, must be valid UTF-8.
  for (const auto& [path, bytes] : package.files) EXPECT_TRUE(isUtf8(path)) << path;
}

// A file named "A:" and a folder named "A?" both become "A"; the folder keeps "A" even though the
// file comes first, and the file is numbered.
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
  // Log lines are joined with "\n" and have no trailing newline: first the starting lines, then
  // the action's messages without timestamps.
  EXPECT_EQ(package.text("logs/session_log.txt"),
            "[00:30:00] Ready. Select a folder, image, or mock disk.\n[00:30:00] Read-only mode is active.\n"
            "Backup-only package started. MIDI and SysEx export were not run.\nBackup-only package complete.");
  const std::string manifest = package.text("manifest.json");
  // The manifest text ends without a newline.
  EXPECT_NE(manifest.back(), '\n');
  const Json parsed = Json::parse(manifest);
  EXPECT_EQ(parsed["createdAt"], "2026-05-17T06:40:00.000Z");
  EXPECT_EQ(parsed["packageName"], "Vexmoor_Test");
  // The manifest records the SHA-256 of the bytes that were copied.
  EXPECT_EQ(parsed["files"][0]["sha256"], sha256Hex(bytesOf("hello")));
}

// A full disk: the finishing step still tries every report, the log and the
// manifest, writes those that fit, and fails naming the first that did not.
TEST(PackageFinish, AFailedFinishingWriteFailsTheActionAfterTheOthersAreTried) {
  // Two of the finishing writes fail, and the test checks that the rest are still attempted and
  // written.
  Source source;
  source.add("DISK/NOTES.TXT", bytesOf("hello"));
  std::vector<std::string> tried;
  // Records every path the package tries to write, whether or not that write then fails.
  source.package.failWrite = [&tried](const std::string& path) {
    tried.push_back(path);
    const bool full = path == "reports/disk_report.json" || path == "logs/session_log.txt";
    return full ? std::optional<std::string>("No space left on device") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("backup"));
  EXPECT_FALSE(package.result);
  // The failure names the JSON report, the first of the two failed writes in order, and not the
  // session log that failed after it.
  EXPECT_EQ(package.failure, "reports/disk_report.json not written: No space left on device");
  // All five writes are attempted: the original copy, both reports, the log and the manifest.
  EXPECT_EQ(tried, (std::vector<std::string>{"original_files/DISK/NOTES.TXT", "reports/disk_report.txt",
                                             "reports/disk_report.json", "logs/session_log.txt", "manifest.json"}));
  // Only the writes that succeeded appear in writeOrder; the action has no result, yet the
  // manifest was written.
  EXPECT_EQ(package.writeOrder,
            (std::vector<std::string>{"original_files/DISK/NOTES.TXT", "reports/disk_report.txt", "manifest.json"}));
}

TEST(PackageMidi, NothingExportableWritesOnlyTheCommonFiles) {
  Source source;
  // One entry is not synth data and the other has no bytes, so nothing is written apart from the
  // common files.
  source.add("DISK/NOTES.TXT", bytesOf("not a synth data file")).addWithoutData("DISK/GONE.K01");
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.writeOrder, kCommonFiles);
  // reads lists the content slots the action read; nothing here gets that far.
  EXPECT_TRUE(package.reads.empty());
  EXPECT_EQ(package.result->messages.back(), "No exportable MIDI data found.");
  EXPECT_EQ(package.result->rawImageFailureReason, "Raw image backup was not requested by MIDI export.");
  // The entry without data is passed over without a progress report.
  ASSERT_EQ(package.progress.size(), 1u);
  EXPECT_EQ(package.progress[0].message, "MIDI export checked DISK/NOTES.TXT");
  // The single Kxx file found is GONE.K01, the only one with that kind of name, and it is counted
  // even though it has no bytes and sends no progress report.
  EXPECT_EQ(package.result->midiDecode.kxxFilesFound, 1u);
  EXPECT_TRUE(package.result->midiDecode.attempted);
}

// A Kxx file whose decode fails still gets its two debug files, written before the common files.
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
  // The failure reason is the decoder's first warning, and the record points to the JSON debug
  // file.
  EXPECT_EQ(result.midiDecode.failedFiles[0].reason, "Experimental decoder");  // the first warning
  EXPECT_EQ(result.midiDecode.failedFiles[0].debug, "debug/TINY.decode.json");
  EXPECT_TRUE(has(result.messages, "DISK/TINY.K01: MIDI not exported (failed); no raw/SysEx side output was created."));
  EXPECT_EQ(result.fullExport.status, FullExportStatus::failed);

  const std::string debugJson = package.text("debug/TINY.decode.json");
  // The debug JSON ends with a newline, unlike the manifest.
  EXPECT_EQ(debugJson.back(), '\n');
  EXPECT_EQ(Json::parse(debugJson)["cleanMidiFileName"], "TINY.mid");
  EXPECT_NE(package.text("debug/TINY.decode.txt").find("\nClean MIDI: TINY.mid\n"), std::string::npos);
  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["status"], "Experimental Kxx MIDI export attempted");
}

TEST(PackageMidi, ConvertsCopiesAndKeepsEveryOutputApart) {
  Source source;
  // One Standard MIDI file, one Kxx file that converts, one KSEQ file that converts and one KSEQ
  // file that does not.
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
  // The numbered stem SONG_2 is shared by the MIDI file and its debug files, and the debug JSON
  // names the numbered MIDI file.
  ASSERT_EQ(package.files.count("midi/SONG_2.mid"), 1u);
  EXPECT_EQ(package.files.count("debug/SONG_2.decode.json"), 1u);
  EXPECT_EQ(Json::parse(package.text("debug/SONG_2.decode.json"))["cleanMidiFileName"], "SONG_2.mid");
  ASSERT_EQ(package.files.count("midi/ONE_NOTE.mid"), 1u);
  EXPECT_EQ(package.files.count("midi/UNKNOWN_BYTE.mid"), 0u);

  // 3 exported = 1 Standard MIDI copy + 2 conversions; the 3 attempts are the three files that are
  // not .MID, and UNKNOWN_BYTE.M02 is the one that fails.
  EXPECT_EQ(result.midiExported, 3u);
  EXPECT_EQ(result.kseqAttempted, 3u);
  EXPECT_EQ(result.kseqConverted, 2u);
  // Only the Kxx export appears in exportedFiles; the KSEQ conversion of ONE_NOTE.M01 is reported
  // through its message instead.
  ASSERT_EQ(result.midiDecode.exportedFiles.size(), 1u);
  EXPECT_EQ(result.midiDecode.exportedFiles[0].midi, "midi/SONG_2.mid");
  ASSERT_EQ(result.kseqFailures.size(), 1u);
  EXPECT_TRUE(result.kseqFailures[0].starts_with("DISK/UNKNOWN_BYTE.M02: "));
  EXPECT_TRUE(has(result.messages, "DISK/SONG.MID: Standard MIDI copied."));
  EXPECT_TRUE(has(result.messages, "DISK/SONG.K01: Experimental MIDI exported: midi/SONG_2.mid"));
  EXPECT_TRUE(has(result.messages, "DISK/ONE_NOTE.M01: KSEQ converted to MIDI: midi/ONE_NOTE.mid"));
  EXPECT_EQ(result.messages.back(), "MIDI-only export complete: 3 file(s).");
  EXPECT_FALSE(result.packagePathChanges.empty());
  // One progress report per entry, four in all.
  EXPECT_EQ(package.progress.size(), 4u);
  // The Standard MIDI copy is written from the bytes that were read and checked.
  EXPECT_EQ(package.reads, (std::vector<std::size_t>{0, 1, 2, 3}));
}

// A MIDI export copies no Kxx file: its debug texts point to where the
// original is, whether the file was rejected, not converted or converted.
TEST(PackageMidi, KxxDebugTextsClaimNoRawCopy) {
  // One Kxx file is rejected, one is not converted and one is converted; every debug text must end
  // with the same not-copied sentence.
  Source source;
  source.add("DISK/SMALL.K01", bytesOf("too small"))
      .add("DISK/TINY.K02", bytesOf("KSEQ-UNKNOWN-RAW"))
      .add("DISK/SONG.K03", convertibleKxx());
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.result->midiExported, 1u);
  // None of the three debug texts may mention "preserved" or an "exports/raw" path.
  for (const std::string path : {"debug/SMALL.decode.txt", "debug/TINY.decode.txt", "debug/SONG.decode.txt"}) {
    SCOPED_TRACE(path);
    const std::string text = package.text(path);
    EXPECT_TRUE(text.ends_with(
        "\nOriginal Yamaha file not copied by this export: it stays in the source and in any backup package."));
    EXPECT_EQ(text.find("preserved"), std::string::npos);
    EXPECT_EQ(text.find("exports/raw"), std::string::npos);
  }
  EXPECT_EQ(package.files.count("exports/raw/SONG.K03"), 0u);
}

// A file taken for MIDI by its name goes to "midi/" only when it is one.
TEST(PackageMidi, AFileThatIsNotStandardMidiIsNotCopiedAsOne) {
  // Starts with "MThd" and a header length of 6, but only 2 of those 6 header bytes follow.
  const Bytes cutHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0};
  Source source;
  // Only SONG.MID is a real Standard MIDI file. FAKE.MID is RIFF data, TUNE.X01 is plain text and
  // CUT.MID stops in mid-header.
  source.add("DISK/SONG.MID", kStandardMidi)
      .add("DISK/FAKE.MID", bytesOf("RIFF....WAVEfmt "))
      .add("DISK/TUNE.X01", bytesOf("not a MIDI file"))
      .add("DISK/CUT.MID", cutHeader);
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  std::vector<std::string> expected = {"midi/SONG.MID"};
  expected.insert(expected.end(), kCommonFiles.begin(), kCommonFiles.end());
  EXPECT_EQ(package.writeOrder, expected);

  const PackageResult& result = *package.result;
  EXPECT_EQ(result.midiExported, 1u);
  // The three rejects share one reason, which must appear in the messages, in kseqFailures and in
  // the text report.
  const std::string reason = "Not a Standard MIDI file: it does not begin with an MThd header chunk.";
  for (const std::string path : {"DISK/FAKE.MID", "DISK/TUNE.X01", "DISK/CUT.MID"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(has(result.messages, path + ": MIDI not exported: " + reason));
    EXPECT_FALSE(has(result.messages, path + ": Standard MIDI copied."));
    EXPECT_TRUE(has(result.kseqFailures, path + ": " + reason));
    EXPECT_NE(package.text("reports/disk_report.txt").find(path + ": " + reason), std::string::npos);
  }
  EXPECT_EQ(result.messages.back(), "MIDI-only export complete: 1 file(s).");
  // Each of the four entries sends a progress report, including the three that were rejected.
  EXPECT_EQ(package.progress.size(), 4u);

  // A backup of the same source keeps each of them whole, as it was.
  Source backup;
  // The backup action copies the same bytes unchanged under original_files, with no MIDI check.
  backup.add("DISK/FAKE.MID", bytesOf("RIFF....WAVEfmt "));
  const MemoryPackage& copied = backup.run(backup.request("backup"));
  ASSERT_TRUE(copied.result) << copied.failure;
  EXPECT_EQ(copied.files.at("original_files/DISK/FAKE.MID"), bytesOf("RIFF....WAVEfmt "));
}

// A long Kxx name gives longer debug names; they are cut to fit, and the
// debug record and the report name the files as written.
TEST(PackageMidi, LongNamesAreCutToFitAndNothingAborts) {
  // 246 bytes plus ".K01" is 250, which fits, but 246 plus ".decode.json" (12 bytes) is 258, more
  // than refuseLongNames allows.
  const std::string stem = std::string(246, 'S');
  Source source;
  // The two long stems differ only in their extension, so their MIDI names start out the same and
  // one of them has to be numbered.
  source.add("DISK/" + stem + ".K01", convertibleKxx())
      .add("DISK/" + stem + ".K02", convertibleKxx())
      .add("DISK/SONG.MID", kStandardMidi);
  // Writes with any name component over 255 bytes fail, so a debug name that was not cut to fit
  // would fail its write.
  source.package.failWrite = refuseLongNames;
  const MemoryPackage& package = source.run(source.request("midi"));
  ASSERT_TRUE(package.result) << package.failure;
  expectNoCaseClash(package);
  const PackageResult& result = *package.result;
  EXPECT_EQ(result.midiExported, 3u);
  EXPECT_EQ(package.files.count("midi/SONG.MID"), 1u);
  ASSERT_EQ(result.midiDecode.exportedFiles.size(), 2u);
  for (const KxxExportedFile& exported : result.midiDecode.exportedFiles) {
    SCOPED_TRACE(exported.source);
    ASSERT_EQ(package.files.count(exported.midi), 1u);
    ASSERT_EQ(package.files.count(exported.debug), 1u);
    const std::string midiName = lastComponent(exported.midi);
    ASSERT_TRUE(midiName.ends_with(".mid"));
    // Drops the 4-byte ".mid" to get the base name that both debug files must share.
    const std::string base = midiName.substr(0, midiName.size() - 4);
    EXPECT_EQ(exported.debug, "debug/" + base + ".decode.json");
    EXPECT_EQ(package.files.count("debug/" + base + ".decode.txt"), 1u);
    EXPECT_EQ(Json::parse(package.text(exported.debug))["cleanMidiFileName"], midiName);
    EXPECT_TRUE(has(result.messages, exported.source + ": Experimental MIDI exported: " + exported.midi));
  }
  // The two exports end up at different MIDI paths even though their stems were the same.
  EXPECT_NE(result.midiDecode.exportedFiles[0].midi, result.midiDecode.exportedFiles[1].midi);
}

// A failed MIDI write stops the action: the error text is passed through unchanged and no report,
// log or manifest is written.
TEST(PackageMidi, AFailedWriteFailsTheActionAndWritesNoReport) {
  Source source;
  source.add("DISK/SONG.K01", convertibleKxx());
  source.package.failWrite = [](const std::string& path) {
    return path.starts_with("midi/") ? std::optional<std::string>("Permission denied") : std::nullopt;
  };
  const MemoryPackage& package = source.run(source.request("midi"));
  EXPECT_FALSE(package.result);
  EXPECT_EQ(package.failure, "Permission denied");
  // The debug files come before the MIDI write, so they are already written when the action stops.
  EXPECT_EQ(package.writeOrder, (std::vector<std::string>{"debug/SONG.decode.json", "debug/SONG.decode.txt"}));
}

// With no voice bank among the sources, only the common files are written and each entry still
// sends a progress report.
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
  // The manifest says the Kxx file was not exported by this action and where its original stays.
  EXPECT_EQ(manifest["files"][0]["status"], 
            "Kxx sequence file not exported by this action; the original stays in the source and in any backup "
            "package");
}

TEST(PackageVoice, BanksAndTheirSideFilesNeverOverwriteEachOther) {
  Source source;
  // "a?b" and "a_b" both become "a_b". SHORT.J01 is built with the other header and a length
  // argument, and it is counted as unsupported.
  source.add("DISK/a?b.T01", testing::voiceBank(5))
      .add("DISK/a_b.T01", testing::voiceBank(5))
      .add("DISK/SHORT.J01", testing::voiceBank(5, "SY1 SYNALL", 9000));
  const MemoryPackage& package = source.run(source.request("voice-sysex"));
  ASSERT_TRUE(package.result) << package.failure;
  expectNoCaseClash(package);
  const PackageResult& result = *package.result;
  // Two banks are exported; the unsupported one gets its debug files but no .syx file.
  EXPECT_EQ(result.sysexExported, 2u);
  EXPECT_EQ(result.fullExport.voiceSound.unsupported, 1u);
  EXPECT_EQ(package.files.count("sysex/a_b.syx"), 1u);
  EXPECT_EQ(package.files.count("sysex/a_b_2.syx"), 1u);
  // A numbered bank's manifest and decode files take the numbered name.
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/a_b_2.syx.manifest.json"), 1u);
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/a_b_2.zi2da77-safe.decode.json"), 1u);
  // The blocked bank still gets its debug files, but no bank.
  EXPECT_EQ(package.files.count("debug/zi2da77-safe/SHORT.zi2da77-safe.decode.txt"), 1u);
  EXPECT_EQ(package.files.count("sysex/SHORT.syx"), 0u);
  ASSERT_EQ(result.sysexExport.files.size(), 2u);
  EXPECT_EQ(result.sysexExport.files[1].sysex, "sysex/a_b_2.syx");
  // The test expects six debug files in all across the three banks.
  EXPECT_EQ(result.fullExport.debug.filesWritten.size(), 6u);
  const std::string lastButOne = result.messages[result.messages.size() - 2];
  EXPECT_TRUE(lastButOne.starts_with("ZI2DA77-safe Voice SysEx exported: 2 file(s), ")) << lastButOne;
  EXPECT_EQ(result.messages.back(), "Voice SysEx Bank export complete: 2 .syx file(s).");
  const Json manifest = Json::parse(package.text("manifest.json"));
  EXPECT_EQ(manifest["files"][0]["status"], "ZI2DA77-safe Voice SysEx Bank export checked");
  EXPECT_EQ(manifest["summary"]["sysexFiles"], 2);
}

// Escaping can make a name longer than the file system takes; names cut to
// the same text are still kept apart, and the manifest names each file.
TEST(PackageBackup, LongNamesAreCutToFitAndKeptApart) {
  // Each 0xFE byte becomes "%FE", so 100 bytes become 300 once escaped.
  const std::string escapedLong = std::string(100, '\xfe');  // 300 bytes once escaped
  // The first two differ only after the long escaped part, so they are cut to the same text; the
  // third is exactly 255 bytes.
  const std::vector<std::string> sources = {"DISK/" + escapedLong + "A.T01", "DISK/" + escapedLong + "B.T01",
                                            "DISK/" + std::string(255, 'F')};
  Source source;
  for (const std::string& path : sources) source.add(path, bytesOf(path));
  // Escaped names over 255 bytes would fail to write, so the backup must cut them itself to copy
  // all three.
  source.package.failWrite = refuseLongNames;
  const MemoryPackage& package = source.run(source.request("backup"));
  ASSERT_TRUE(package.result) << package.failure;
  EXPECT_EQ(package.result->copiedFiles, sources.size());
  EXPECT_EQ(package.result->failedFiles, 0u);
  const Json manifest = Json::parse(package.text("manifest.json"));
  std::set<std::string> written;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Json& record = manifest["files"][i];
    // The two cut names are read from the manifest; the third is expected under its own path.
    const std::string path = i < 2 ? record["packagePath"].get<std::string>() : "original_files/" + sources[i];
    EXPECT_EQ(package.files.at(path), bytesOf(sources[i]));
    // A cut name keeps its ".T01" extension.
    EXPECT_TRUE(path.ends_with(".T01") || i == 2) << path;
    written.insert(path);
  }
  EXPECT_EQ(written.size(), sources.size());
  // A name of exactly 255 bytes is written as it is, so it needs no packagePath.
  EXPECT_FALSE(manifest["files"][2].contains("packagePath"));  // 255 bytes fit as they are
}

// The bank's manifest name adds 14 bytes to a bank name that may already
// take 244 (80 three-byte characters): the bank name is cut so both fit.
TEST(PackageVoice, LongBankNamesAreCutSoTheirSideFilesFit) {
  // 80 three-byte characters make 240 bytes: 244 with ".T01", 244 with ".syx", and 258 once
  // ".manifest.json" is added to the bank name.
  std::string stem;
  for (int i = 0; i < 80; ++i) stem += "\u3042";
  Source source;
  // Both stems are the same, so the two banks also need distinct names after cutting.
  source.add("DISK/" + stem + ".T01", testing::voiceBank(5)).add("DISK/" + stem + ".J01", testing::voiceBank(5));
  source.package.failWrite = refuseLongNames;
  const MemoryPackage& package = source.run(source.request("voice-sysex"));
  ASSERT_TRUE(package.result) << package.failure;
  const PackageResult& result = *package.result;
  EXPECT_EQ(result.sysexExported, 2u);
  ASSERT_EQ(result.sysexExport.files.size(), 2u);
  for (const auto& bank : result.sysexExport.files) {
    SCOPED_TRACE(bank.source);
    ASSERT_EQ(package.files.count(bank.sysex), 1u);
    ASSERT_TRUE(bank.manifest);
    ASSERT_EQ(package.files.count(*bank.manifest), 1u);
    // The bank manifest is named after the bank file as written, after any cutting, and its
    // outputFileName agrees with it.
    EXPECT_EQ(*bank.manifest, "debug/zi2da77-safe/" + lastComponent(bank.sysex) + ".manifest.json");
    EXPECT_EQ(Json::parse(package.text(*bank.manifest))["outputFileName"], lastComponent(bank.sysex));
  }
  EXPECT_NE(result.sysexExport.files[0].sysex, result.sysexExport.files[1].sysex);
  // Each bank has two debug files, four in all, and each one is checked to exist.
  EXPECT_EQ(result.fullExport.debug.filesWritten.size(), 4u);
  for (const std::string& debug : result.fullExport.debug.filesWritten) EXPECT_EQ(package.files.count(debug), 1u);
}

TEST(PackagePaths, NumberedNamesAndClaims) {
  // The number goes before the last extension; a name with no extension gets it at the end.
  EXPECT_EQ(PackagePathRegistry::numberedName("SONG.mid", 2), "SONG_2.mid");
  EXPECT_EQ(PackagePathRegistry::numberedName("README", 3), "README_3");
  // A name that only starts with a dot is treated as having no extension.
  EXPECT_EQ(PackagePathRegistry::numberedName(".hidden", 2), ".hidden_2");
  // The doubled slash becomes one, and ":" and "?" each become "_".
  EXPECT_EQ(PackagePathRegistry::safePath("midi//a:b?.mid"), "midi/a_b_.mid");

  PackagePathRegistry paths;
  EXPECT_EQ(paths.claim("midi/A.mid"), "midi/A.mid");
  // Claims are compared with case ignored, so "a.MID" clashes with "A.mid" and is numbered.
  EXPECT_EQ(paths.claim("midi/a.MID"), "midi/a_2.MID");
  // "A_2.mid" is already held, in other case, by the previous claim, so the next number, _3, is
  // used.
  EXPECT_EQ(paths.claim("midi/A.mid"), "midi/A_3.mid");
  // A prefix that claimed paths sit under counts as a folder in use and is not free.
  EXPECT_FALSE(paths.isFree("midi"));  // a folder in use
  EXPECT_TRUE(paths.isFree("debug/A.mid"));
}

// What the writers write is what was claimed: a claimed path is already in
// its safe form, however it was numbered or cut.
TEST(PackagePaths, ClaimsAreSafeAndFitTheFileSystem) {
  // 300 bytes is more than a single name may hold, so every claim that contains it must be cut.
  const std::string longName = std::string(300, 'A');
  PackagePathRegistry paths;
  // A second "x_.mid" is numbered "x_2.mid", so the claim that then asks for "x_2.mid" must be
  // given "x_2_2.mid".
  const std::vector<std::string> claims = {
      "midi/x_.mid", "midi/x_.mid", "midi/x_2.mid",  // numbered after an underscore: never "x__2"
      "midi/" + longName + "1.mid", "midi/" + longName + "2.mid",  // the same once cut
      longName + "/" + longName + ".K01",
  };
  std::set<std::string> claimed;
  for (const std::string& path : claims) {
    SCOPED_TRACE(path.substr(0, 40));
    const std::string given = paths.claim(path);
    // Running safePath again on a claimed path changes nothing, so the writers can use the claimed
    // path as it is.
    EXPECT_EQ(PackagePathRegistry::safePath(given), given);
    EXPECT_TRUE(claimed.insert(given).second) << given;
    // Every component of every claimed path, folder or file, must fit within kMaxNameBytes.
    for (std::size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
      slash = given.find('/', start);
      EXPECT_LE((slash == std::string::npos ? given.size() : slash) - start, kMaxNameBytes);
    }
  }
  EXPECT_EQ(claimed.count("midi/x_2.mid"), 1u);
  EXPECT_EQ(claimed.count("midi/x_2_2.mid"), 1u);
  // 251 "A"s + ".mid" = 255 bytes, the first long claim once cut.
  EXPECT_EQ(claimed.count("midi/" + std::string(251, 'A') + ".mid"), 1u);
  // The second long claim is cut to the same text and then numbered: 249 "A"s + "_2.mid" = 255
  // bytes.
  EXPECT_EQ(claimed.count("midi/" + std::string(249, 'A') + "_2.mid"), 1u);
}

TEST(HostWriteArguments, BytesAsAPlainListOfNumbers) {
  const Bytes bytes{0, 9, 10, 99, 100, 255};
  // Backslashes and quotes in the path are escaped by the JSON writer, and the bytes become a list
  // of decimal numbers.
  const std::string json = hostWriteBinaryArguments("C:\\out/\"x\".mid", bytes);
  EXPECT_EQ(json, "{\"path\":\"C:\\\\out/\\\"x\\\".mid\",\"bytes\":[0,9,10,99,100,255]}");
  // Empty bytes give an empty list, not a missing key.
  EXPECT_EQ(hostWriteBinaryArguments("e", {}), "{\"path\":\"e\",\"bytes\":[]}");
  // Non-ASCII text and a newline come back unchanged after parsing the arguments.
  const Json parsed = Json::parse(hostWriteTextArguments("p", "Привет\n"));
  EXPECT_EQ(parsed["contents"], "Привет\n");
}

}  // namespace
}  // namespace vexmoor
