/*
 * Tests the native side of building an export package on disk. That covers choosing the default
 * output folder from environment variables, and creating a uniquely named package folder under a
 * backups root. It also covers the low-level file writers, which must not replace, follow links or
 * leave partial files. The driver tests then run whole package requests. Their entries come from
 * files on disk, from bytes in memory, or from no data at all. The tests check the folder layout,
 * the counts and the manifest that result. Every test works inside its own TempFolder, and the
 * request tests share the fixed folder name and clock from requestFor.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/intake/scanned_file.hpp"
#include "vexmoor/native/default_output_folder.hpp"
#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/native_package_driver.hpp"
#include "vexmoor/native/package_files.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;
using vexmoor::testing::fileBytes;
using vexmoor::testing::TempFolder;

// Copies the map into the lambda, so the lookup stays valid after the caller's map is gone.
// Missing names give nullopt, which is distinct from a name set to empty text.
EnvironmentLookup environment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DefaultOutputFolder, HomeThenUserProfileThenFailure) {
  const TempFolder temp("vexmoor-native-home");
  const std::string ada = (temp.path() / "ada").string();
  const std::string bob = (temp.path() / "bob").string();
  fs::create_directories(ada);
  fs::create_directories(bob);
  const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  const std::string tail = sep + "Documents" + sep + "Vexmoor" + sep + "Exports";
  // HOME wins when both are set, and USERPROFILE is used only without HOME. The
  // Documents/Vexmoor/Exports tail is appended with the platform separator.
  EXPECT_EQ(*defaultOutputFolder(environment({{"HOME", ada}, {"USERPROFILE", bob}})), ada + tail);
  EXPECT_EQ(*defaultOutputFolder(environment({{"USERPROFILE", bob}})), bob + tail);
  const Result<std::string> none = defaultOutputFolder(environment({}));
  EXPECT_FALSE(none);
  EXPECT_EQ(none.errorText(), "Could not determine the home directory for the default output folder.");
  // Computing the default folder does not create it.
  EXPECT_FALSE(fs::exists(ada + tail));
}

TEST(DefaultOutputFolder, AHomeThatIsNotThereIsAFailure) {
  const TempFolder temp("vexmoor-native-no-home");
  const std::string missing = (temp.path() / "gone").string();
  // A variable set to the empty text still counts, and names no folder.
  for (const std::string& home : {missing, std::string()}) {
    // USERPROFILE is set to a real folder, yet the answer still fails. A HOME that is set but
    // unusable does not fall through to USERPROFILE.
    const Result<std::string> answer = defaultOutputFolder(environment({{"HOME", home}, {"USERPROFILE", "/"}}));
    EXPECT_FALSE(answer) << home;
  }
  EXPECT_FALSE(fs::exists(missing));
}

TEST(CreateExportPackage, EveryCallMakesANewFolderEvenInTheSameSecond) {
  const TempFolder temp("vexmoor-native-package-create");
  // The parent does not exist yet, so creation must make it.
  const fs::path parent = temp.path() / "not yet there";
  const UnixMillis now = 1779000005123;  // 2026-05-17 06:40:05.123 UTC
  const Result<PackageInfo> first = createExportPackage(parent.string(), now);
  const Result<PackageInfo> second = createExportPackage(parent.string(), now);
  ASSERT_TRUE(first) << first.errorText();
  ASSERT_TRUE(second) << second.errorText();
  // The name carries the UTC time to the second, and a second call in the same second gets the
  // suffix "_2".
  EXPECT_EQ(first->packageName, "Vexmoor_2026-05-17_06-40-05");
  EXPECT_EQ(second->packageName, "Vexmoor_2026-05-17_06-40-05_2");
  EXPECT_EQ(first->parentDestination, parent.string());
  EXPECT_EQ(fs::path(first->backupsRoot), parent / "Vexmoor_Backups");
  EXPECT_EQ(fs::path(first->packagePath).filename(), first->packageName);
  // The createdAt text keeps the milliseconds that the folder name drops.
  EXPECT_EQ(first->createdAt, "2026-05-17T06:40:05.123Z");
  EXPECT_TRUE(fs::is_directory(first->packagePath));
  EXPECT_TRUE(fs::is_empty(first->packagePath));
}

TEST(CreateExportPackage, ConcurrentCallsNeverShareAFolder) {
  const TempFolder temp("vexmoor-native-package-concurrent");
  const fs::path parent = temp.path();
  std::mutex mutex;
  std::set<std::string> paths;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Four threads each make ten packages with the same timestamp. The mutex guards the shared
    // set, so 40 distinct paths means no two calls got the same folder.
    threads.emplace_back([&] {
      for (int i = 0; i < 10; ++i) {
        const Result<PackageInfo> answer = createExportPackage(parent.string(), 1779000005000);
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(answer) << answer.errorText();
        if (answer) paths.insert(answer->packagePath);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(paths.size(), 40u);
}

TEST(CreateExportPackage, AFileInTheWayIsPassedOverAndAnUnusableParentFails) {
  const TempFolder temp("vexmoor-native-package-in-the-way");
  const fs::path parent = temp.path();
  fs::create_directories(parent / "Vexmoor_Backups");
  // A plain file occupies the first name inside Vexmoor_Backups, so that name counts as taken.
  std::ofstream(parent / "Vexmoor_Backups" / "Vexmoor_2026-05-17_06-40-05") << "a file";
  const Result<PackageInfo> answer = createExportPackage(parent.string(), 1779000005000);
  ASSERT_TRUE(answer) << answer.errorText();
  EXPECT_EQ(answer->packageName, "Vexmoor_2026-05-17_06-40-05_2");

  std::ofstream(parent / "plain file") << "x";
  // Here the parent is a regular file, so no folder can be created under it.
  const Result<PackageInfo> blocked = createExportPackage((parent / "plain file").string(), 1779000005000);
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.errorText().find("Could not create folder"), std::string::npos) << blocked.errorText();
}

TEST(PackageFiles, ParentsCreatedBytesUnchangedEmptyListMakesAnEmptyFile) {
  const TempFolder temp("vexmoor-native-package-files");
  const fs::path folder = temp.path();
  const Bytes bytes{0x00, 0xFF, 0x0A, 0x0D, 0x1A};
  // Missing parent folders a/b are created, and the bytes 0D 0A 1A come back unchanged, with no
  // text-mode translation.
  EXPECT_TRUE(writeBinaryFile(folder / "a" / "b" / "c.bin", bytes));
  EXPECT_EQ(fileBytes(folder / "a" / "b" / "c.bin"), bytes);
  EXPECT_TRUE(writeBinaryFile(folder / "empty.bin", {}));
  EXPECT_TRUE(fs::exists(folder / "empty.bin"));
  EXPECT_EQ(fs::file_size(folder / "empty.bin"), 0u);
  EXPECT_TRUE(writeTextFile(folder / "t" / "ü.txt", "Größe\nline"));
  // The text is written as UTF-8, so ö and ß take two bytes each, and "\n" stays a single 0A.
  EXPECT_EQ(fileBytes(folder / "t" / "ü.txt"), Bytes({'G', 'r', 0xC3, 0xB6, 0xC3, 0x9F, 'e', '\n', 'l', 'i', 'n', 'e'}));
  const Result<void> failed = copyFileBytes(folder / "missing", folder / "copy");
  ASSERT_FALSE(failed);
  // The error text names the source path that could not be read.
  EXPECT_NE(failed.errorText().find("missing"), std::string::npos);
}

TEST(PackageFiles, ANewFileNeverReplacesNorFollowsWhatIsThere) {
  const TempFolder temp("vexmoor-native-new-file");
  const fs::path folder = temp.path();
  const Bytes bytes{1, 2, 3};
  EXPECT_TRUE(writeNewFile(folder / "a" / "new.bin", bytes));
  EXPECT_EQ(fileBytes(folder / "a" / "new.bin"), bytes);
  // Already there: refused, the old content stays.
  const Result<void> again = writeNewFile(folder / "a" / "new.bin", Bytes{9});
  ASSERT_FALSE(again);
  // An existing name gives ErrorCode::refused rather than a general failure.
  EXPECT_EQ(again.error().code, ErrorCode::refused);
  EXPECT_NE(again.errorText().find("a file of that name is already there"), std::string::npos) << again.errorText();
  EXPECT_EQ(fileBytes(folder / "a" / "new.bin"), bytes);
  // A dangling link planted under the name is not written through.
  fs::create_symlink(folder / "target.bin", folder / "link.bin");
  // Writing through the dangling link would create target.bin, and the check after the copy below
  // confirms neither call did.
  EXPECT_FALSE(writeNewFile(folder / "link.bin", bytes));
  EXPECT_FALSE(copyToNewFile(folder / "a" / "new.bin", folder / "link.bin"));
  EXPECT_FALSE(fs::exists(folder / "target.bin"));
  // Nothing temporary is left behind.
  std::set<std::string> names;
  // Only the one successful file is in the folder, so no temporary file from the refused write
  // remains.
  for (const auto& item : fs::directory_iterator(folder / "a")) names.insert(item.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"new.bin"});
}

// Writes `size` bytes as a new file in a child process whose file size
// limit is `limit`; answers whether the write reported a failure.
bool failsUnderSizeLimit(const fs::path& path, std::size_t size, rlim_t limit, bool copy, const fs::path& source) {
  // The limit is applied in a forked child so that it does not restrict the test process itself.
  const pid_t child = fork();
  if (child == 0) {
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of killing the child,
    // so the writer's own failure path runs.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    const Result<void> written = copy ? copyToNewFile(source, path) : writeNewFile(path, Bytes(size, 7));
    // The child exits 0 only when the write reported failure. _exit skips atexit handlers and
    // stdio flushing inherited from the test process.
    _exit(written ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal does not count as a reported failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PackageFiles, AFileThatCannotBeWrittenWholeLeavesNothingUnderItsName) {
  const TempFolder temp("vexmoor-native-partial");
  const fs::path folder = temp.path();
  EXPECT_TRUE(writeNewFile(folder / "big.src", Bytes(700000, 1)));
  // 700000 bytes exceed the 512000-byte limit, once for a direct write and once for copying the
  // 700000-byte source. The size argument is unused in the copy case.
  EXPECT_TRUE(failsUnderSizeLimit(folder / "out" / "S1.K01", 700000, 512000, false, {}));
  EXPECT_TRUE(failsUnderSizeLimit(folder / "out" / "S2.K01", 0, 512000, true, folder / "big.src"));
  EXPECT_FALSE(fs::exists(folder / "out" / "S1.K01"));
  EXPECT_FALSE(fs::exists(folder / "out" / "S2.K01"));
  // The out folder exists, since fs::is_empty would throw otherwise, but nothing under either
  // target name or any temporary name was left in it.
  EXPECT_TRUE(fs::is_empty(folder / "out"));
}

ScannedFile scanned(const std::string& path, const Bytes& content) {
  // When the path has no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  const std::string name = path.substr(path.rfind('/') + 1);
  return readScannedFile(PickedFile{name, content.size(), 0, path}, content, DigestService::available);
}

// A package request for the scanned files, as a front end hands it over.
app::PackageRequest requestFor(PackageAction action, std::vector<ScannedFile> files, BackupMode mode = BackupMode::file) {
  app::PackageRequest request;
  request.action = action;
  request.mode = mode;
  request.backupFolderName = "Vexmoor_Test";
  request.files = std::move(files);
  request.now = 1779000005000;
  return request;
}

TEST(NativeDriver, BackupFromFilesOnDiskAndMemoryIntoANewPackage) {
  const TempFolder temp("vexmoor-native-package-driver");
  const fs::path folder = temp.path();
  // Three MiB plus 17 bytes, with a varying byte pattern, so a truncated or misplaced chunk in the
  // copy changes the content.
  Bytes big(3 * 1024 * 1024 + 17);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 131 + 7);
  EXPECT_TRUE(writeBinaryFile(folder / "src" / "BIG.img", big));
  const Bytes small{'S', 'Y'};

  app::PackageRequest request = requestFor(
      PackageAction::backup, {scanned("BIG.img", big), scanned("DISK/SMALL.T01", small), scanned("DISK/NONE.K01", {})},
      BackupMode::filePlusRaw);
  request.backupFolderName.clear();  // the new folder names the package
  request.imageFileName = "BIG.img";
  // Entry 2 is NONE.K01, whose source is the monostate below, so it is recorded as having no data.
  request.entriesWithoutData = {2};
  NativeSource source;
  // Sources line up with the request's files by position: a path read from disk, bytes held in
  // memory, and no data.
  source.entries = {folder / "src" / "BIG.img", small, std::monostate{}};
  source.imageFile = folder / "src" / "BIG.img";
  std::vector<ProgressState> progress;
  const Result<WrittenPackage> answer = runPackageActionInNewPackage(
      (folder / "out").string(), request, source, [&](const ProgressState& p) { progress.push_back(p); });
  ASSERT_TRUE(answer) << answer.errorText();
  const fs::path package = answer->folder.packagePath;
  // The package goes into Vexmoor_Backups under the absolute form of the output folder.
  EXPECT_EQ(package.parent_path(), fs::absolute(folder / "out" / "Vexmoor_Backups"));
  EXPECT_EQ(answer->result.backupFolderName, answer->folder.packageName);
  // The two entries with data are copied and the no-data entry counts as failed. In filePlusRaw
  // mode the image file is also copied into image/.
  EXPECT_EQ(answer->result.copiedFiles, 2u);
  EXPECT_EQ(answer->result.failedFiles, 1u);
  EXPECT_EQ(fileBytes(package / "original_files" / "BIG.img"), big);
  EXPECT_EQ(fileBytes(package / "image" / "BIG.img"), big);
  EXPECT_EQ(fileBytes(package / "original_files" / "DISK" / "SMALL.T01"), small);
  EXPECT_FALSE(fs::exists(package / "original_files" / "DISK" / "NONE.K01"));
  EXPECT_EQ(progress.size(), 2u);
  const Json manifest = Json::parse(fileBytes(package / "manifest.json"));
  EXPECT_EQ(manifest["packageName"], answer->folder.packageName);
  EXPECT_TRUE(fs::exists(package / "reports" / "disk_report.txt"));
  EXPECT_TRUE(fs::exists(package / "logs" / "session_log.txt"));
}

TEST(NativeDriver, AnUnreadableSourceFileFailsAnExport) {
  const TempFolder temp("vexmoor-native-package-unreadable");
  const fs::path folder = temp.path();
  NativeSource source;
  source.entries = {folder / "vanished.K01"};
  // The scanned entry claims 32 bytes, but its source path does not exist on disk.
  app::PackageRun run(requestFor(PackageAction::midi, {scanned("DISK/SONG.K01", Bytes(32, 0))}));
  const Result<PackageResult> answer = runPackageSteps(run, folder / "pkg", source);
  EXPECT_FALSE(answer);
  EXPECT_NE(answer.errorText().find("vanished.K01"), std::string::npos) << answer.errorText();
  // The failure stops the run before any manifest is written.
  EXPECT_FALSE(fs::exists(folder / "pkg" / "manifest.json"));
}

TEST(NativeDriver, ARequestThatBreaksARuleFailsWithItsReasonAndWritesNothing) {
  const TempFolder temp("vexmoor-native-package-bad-request");
  struct Case {
    app::PackageRequest request;
    std::string reason;
  };
  app::PackageRequest rawExport = requestFor(PackageAction::voiceSysex, {}, BackupMode::filePlusRaw);
  app::PackageRequest unnamed = requestFor(PackageAction::backup, {});
  unnamed.backupFolderName.clear();
  app::PackageRequest noSuchEntry = requestFor(PackageAction::backup, {scanned("DISK/SONG.K01", Bytes(32, 0))});
  // With only one file, index 1 is out of range.
  noSuchEntry.entriesWithoutData = {1};
  for (const Case& c : std::vector<Case>{
           {rawExport, "request.mode: the MIDI and voice SysEx exports run in file mode only"},
           {unnamed, "request.backupFolderName: the package folder needs a name"},
           {noSuchEntry, "request.entriesWithoutData: no entry 1"},
       }) {
    app::PackageRun run(c.request);
    // No report exists before the steps are run.
    EXPECT_EQ(run.report(), nullptr);
    const Result<PackageResult> answer = runPackageSteps(run, temp.path() / "pkg", NativeSource{});
    EXPECT_FALSE(answer) << c.reason;
    // The rule's reason comes back verbatim as the error text.
    EXPECT_EQ(answer.errorText(), c.reason);
  }
  // No rejected request created even the package folder.
  EXPECT_FALSE(fs::exists(temp.path() / "pkg"));
}

}  // namespace
}  // namespace vexmoor::native
