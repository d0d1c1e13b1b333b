/*
 * Tests the host's named commands by running them through commandNamed and runCommand against a
 * FakePlatform and a fresh temporary folder for each test. The platform stands in for dialogs,
 * revealing and opening, and records each call as a text in platform.calls; its folder, saveAs and
 * launchFailure fields script what it answers. File commands act on the real file system under the
 * temporary folder, so the tests check both the answer or error text and what was created,
 * replaced, copied or left alone. Bad arguments must be refused before any command does work.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/fake_platform.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/host/commands.hpp"

namespace vexmoor::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vexmoor::testing::FakePlatform;
using vexmoor::testing::TempFolder;

// Creates the parent folders first, so a test can seed a file at any depth. The stream is binary,
// so the text's bytes land unchanged, and the temporary stream is closed at the end of the
// statement, before the test goes on to read the file.
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class HostCommands : public ::testing::Test {
 protected:
  // Looks up the command by its snake_case name and runs it against this fixture's platform. The
  // default empty object suits the commands that take no arguments, such as
  // choose_backup_destination and default_output_folder.
  CommandAnswer run(std::string_view name, const json& args = json::object()) {
    const std::optional<Command> command = commandNamed(name);
    EXPECT_TRUE(command) << name;
    return runCommand(*command, args, platform);
  }

  // Scripted per test through folder, saveAs and launchFailure; calls lists every request that
  // reached it, in order.
  FakePlatform platform;
  // Each test gets its own folder, and operator/ builds paths inside it.
  TempFolder temp{"vexmoor-host-commands"};
};

// All fourteen page-visible names resolve, while a camelCase spelling and the empty name do not.
// The dialog command must run on the window thread, but a plain file write need not.
TEST_F(HostCommands, EveryCommandHasItsName) {
  for (const char* name :
       {"choose_backup_destination", "default_output_folder", "choose_save_file", "create_export_package",
        "create_disk_package", "ensure_package_structure", "write_text_file", "write_binary_file",
        "copy_file_to_package", "copy_directory_to_original_files", "write_report_files", "write_session_log",
        "reveal_in_finder", "open_external_url"}) {
    EXPECT_TRUE(commandNamed(name)) << name;
  }
  EXPECT_FALSE(commandNamed("writeTextFile"));
  EXPECT_FALSE(commandNamed(""));
  EXPECT_TRUE(needsWindowThread(Command::ChooseSaveFile));
  EXPECT_FALSE(needsWindowThread(Command::WriteBinaryFile));
}

// Every case must fail with exactly its text, and afterwards the target file must not exist and
// the platform must have seen no call, which shows that validation happens before any work. A null
// path counts as missing. Byte lists are refused for a value above 255, a negative value, a
// fraction, or an element that is an object. An array in place of the argument object is refused
// as a whole.
TEST_F(HostCommands, BadArgumentsAreRefusedBeforeTheCommandRuns) {
  const fs::path target = temp / "never.txt";
  struct Case {
    const char* command;
    json args;
    const char* text;
  };
  const Case cases[] = {
      {"write_text_file", {{"path", target.string()}}, "Command write_text_file: the argument contents is missing."},
      {"write_text_file", {{"path", target.string()}, {"contents", 5}},
       "Command write_text_file: the argument contents must be a text."},
      {"write_text_file", {{"path", nullptr}, {"contents", "x"}}, "Command write_text_file: the argument path is missing."},
      {"write_binary_file", {{"path", target.string()}, {"bytes", {1, 256}}},
       "Command write_binary_file: the argument bytes must be a list of byte values 0..255."},
      {"write_binary_file", {{"path", target.string()}, {"bytes", {1, -1}}},
       "Command write_binary_file: the argument bytes must be a list of byte values 0..255."},
      {"write_binary_file", {{"path", target.string()}, {"bytes", {1.5}}},
       "Command write_binary_file: the argument bytes must be a list of byte values 0..255."},
      {"write_binary_file", {{"path", target.string()}, {"bytes", {{"0", 1}}}},
       "Command write_binary_file: the argument bytes must be a list of byte values 0..255."},
      {"write_text_file", json::array({"a"}), "Command write_text_file: the arguments must be an object."},
      // The page's camelCase names only: a snake_case key is not the argument.
      {"choose_save_file", {{"title", "Save"}, {"default_name", "x.txt"}},
       "Command choose_save_file: the argument defaultName is missing."},
      {"create_export_package", {{"parent_destination", "/x"}},
       "Command create_export_package: the argument parentDestination is missing."},
  };
  for (const Case& c : cases) {
    const CommandAnswer answer = run(c.command, c.args);
    EXPECT_FALSE(answer) << c.command << " " << c.args;
    EXPECT_EQ(answer.errorText(), c.text);
  }
  // Not one of the refused cases created the target file.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(platform.calls.empty());
}

// A chosen folder comes back as a plain string, while cancelling is an error with its own text.
// The first recorded call carries the dialog title the command supplied.
TEST_F(HostCommands, OutputFolderDialogAnswersTheFolderOrCancelled) {
  platform.folder = "/home/u/Out";
  EXPECT_EQ(*run("choose_backup_destination"), "/home/u/Out");
  platform.folder.reset();
  const CommandAnswer cancelled = run("choose_backup_destination");
  EXPECT_EQ(cancelled.errorText(), "Output folder selection was cancelled.");
  EXPECT_EQ(platform.calls.front(), "folder: Choose output folder for Vexmoor exports");
}

// Unlike the folder dialog, cancelling the save dialog is not an error: the answer succeeds with a
// JSON null. The recorded call joins the title and the default name with " | ".
TEST_F(HostCommands, SaveDialogAnswersThePathOrNull) {
  const json args = {{"title", "Save Vexmoor log"}, {"defaultName", "session_log.txt"}};
  platform.saveAs = "/home/u/session_log.txt";
  EXPECT_EQ(*run("choose_save_file", args), "/home/u/session_log.txt");
  platform.saveAs.reset();
  const CommandAnswer cancelled = run("choose_save_file", args);
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->is_null());
  EXPECT_EQ(platform.calls.back(), "save: Save Vexmoor log | session_log.txt");
}

TEST_F(HostCommands, DefaultOutputFolderBelowHome) {
  // HOME is copied into a string before setenv is called, since setenv may invalidate the pointer
  // that getenv returned.
  const char* saved = std::getenv("HOME");
  const std::string home = saved ? saved : "";
  setenv("HOME", temp.path().c_str(), 1);
  const CommandAnswer answer = run("default_output_folder");
  // The answer is HOME/Documents/Vexmoor/Exports, and the next check shows that the command only
  // names this folder without creating it.
  EXPECT_EQ(*answer, (temp / "Documents" / "Vexmoor" / "Exports").string());
  EXPECT_FALSE(fs::exists(temp / "Documents"));
  if (saved) setenv("HOME", home.c_str(), 1);
}

// Writing creates the missing folders new/deeper. The second, shorter text replaces the whole file
// rather than leaving the tail of "line". Non-ASCII text keeps its bytes.
TEST_F(HostCommands, WritesCreateFoldersReplaceFilesAndKeepBytes) {
  const fs::path text = temp / "new" / "deeper" / "report.txt";
  EXPECT_TRUE(run("write_text_file", {{"path", text.string()}, {"contents", "Grüße\nline"}}));
  EXPECT_EQ(vexmoor::testing::fileText(text), "Grüße\nline");
  EXPECT_TRUE(run("write_text_file", {{"path", text.string()}, {"contents", "short"}}));
  EXPECT_EQ(vexmoor::testing::fileText(text), "short");

  const fs::path binary = temp / "bin" / "a.bin";
  // The values 0, 127, 128 and 255 cover both ends and the sign boundary of a byte; a successful
  // binary write answers with null.
  const CommandAnswer wrote = run("write_binary_file", {{"path", binary.string()}, {"bytes", {0, 127, 128, 255}}});
  ASSERT_TRUE(wrote) << wrote.errorText();
  EXPECT_TRUE(wrote->is_null());
  EXPECT_EQ(vexmoor::testing::fileText(binary), std::string("\x00\x7f\x80\xff", 4));

  const fs::path empty = temp / "empty.bin";
  // An empty list still creates the file, with zero length.
  EXPECT_TRUE(run("write_binary_file", {{"path", empty.string()}, {"bytes", json::array()}}));
  EXPECT_TRUE(fs::is_regular_file(empty));
  EXPECT_EQ(fs::file_size(empty), 0u);
}

// The page sends bytes as base64 text; the list of numbers stays accepted.
TEST_F(HostCommands, BinaryWritesTakeBase64Text) {
  // Every byte value from 0 to 255 in order, the expected result for the longest case below.
  std::string every(256, '\0');
  for (int value = 0; value < 256; ++value) every[value] = static_cast<char>(value);
  // Each base64 text is paired with the exact bytes expected. The cases include one padded with
  // "==", one with "=", one without padding, and the empty text, which writes an empty file.
  const std::pair<const char*, std::string> cases[] = {
      {"AH+A/w==", std::string("\x00\x7f\x80\xff", 4)},
      {"+/8=", "\xfb\xff"},
      {"Vg==", "V"},
      {"", ""},
      {"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9Q"
       "UVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOk"
       "paanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4"
       "+fr7/P3+/w==",
       every},
  };
  for (const auto& [text, bytes] : cases) {
    // The same path is reused on every pass, so each write must replace the previous content
    // completely.
    const fs::path file = temp / "base64" / "out.bin";
    const CommandAnswer wrote = run("write_binary_file", {{"path", file.string()}, {"bytes", text}});
    ASSERT_TRUE(wrote) << text << ": " << wrote.errorText();
    EXPECT_EQ(vexmoor::testing::fileText(file), bytes) << text;
  }
}

// Text that is not canonical base64 writes nothing, whatever a lenient
// decoder would have made of it.
TEST_F(HostCommands, BadBase64IsRefusedAndNothingWritten) {
  const fs::path target = temp / "never.bin";
  // Each text breaks one rule of canonical base64: a missing pad, data after a pad, a pad in the
  // middle, two padded groups, padding only, a character outside the alphabet, a space, a leading
  // space, a trailing line break, the URL-safe alphabet, or a trailing CRLF. All of them get the
  // same error text.
  for (const char* text : {"AAE", "AAE=A", "AA=E", "AAE=AAE=", "====", "A===", "AA!=", "AA E", " AAE", "AAE\n",
                           "AA-_", "AAE=\r\n"}) {
    const CommandAnswer answer = run("write_binary_file", {{"path", target.string()}, {"bytes", text}});
    EXPECT_EQ(answer.errorText(),
              "Command write_binary_file: the argument bytes is not base64 text (the standard alphabet, padded, "
              "without line breaks).")
        << text;
  }
  // None of the refused texts wrote a partial file.
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(HostCommands, AFailedWriteNamesItsCause) {
  // A regular file occupies the place where a parent folder is needed, so creating the folder
  // fails and the error must name that step.
  writeFile(temp / "blocker", "a file where a folder should be");
  const CommandAnswer answer =
      run("write_text_file", {{"path", (temp / "blocker" / "x.txt").string()}, {"contents", "x"}});
  ASSERT_FALSE(answer);
  EXPECT_NE(answer.errorText().find("Could not create folder"), std::string::npos) << answer.errorText();
}

// Two package commands with the same parent must each make a new folder. The record's keys are
// compared in the order they are yielded, which is not alphabetical, and every value must be a
// string.
TEST_F(HostCommands, EachPackageCallMakesANewFolderWithItsRecord) {
  const CommandAnswer first = run("create_export_package", {{"parentDestination", temp.path().string()}});
  const CommandAnswer second = run("create_disk_package", {{"parentDestination", temp.path().string()}});
  ASSERT_TRUE(first) << first.errorText();
  ASSERT_TRUE(second) << second.errorText();
  std::vector<std::string> keys;
  for (const auto& [key, value] : first->items()) {
    keys.push_back(key);
    EXPECT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"parent_destination", "backups_root", "package_path", "package_name",
                                            "original_files_path", "image_path", "exports_path", "midi_path",
                                            "sysex_path", "raw_path", "debug_path", "reports_path", "logs_path",
                                            "created_at"}));
  EXPECT_EQ((*first)["parent_destination"], temp.path().string());
  const fs::path package = (*first)["package_path"].get<std::string>();
  // The package folder exists but is empty: creating a package does not lay out its subfolders.
  EXPECT_TRUE(fs::is_directory(package));
  EXPECT_TRUE(fs::is_empty(package));
  EXPECT_EQ(package.filename().string(), (*first)["package_name"]);
  EXPECT_NE((*first)["package_path"], (*second)["package_path"]);

  // An empty parent destination is refused.
  const CommandAnswer none = run("create_export_package", {{"parentDestination", ""}});
  EXPECT_FALSE(none);
}

// The nine subfolders are added, while reports/keep.txt, which was already there, keeps its
// content.
TEST_F(HostCommands, PackageStructureAddsOnlyWhatIsMissing) {
  const fs::path package = temp / "Vexmoor_Backups" / "P";
  writeFile(package / "reports" / "keep.txt", "mine");
  ASSERT_TRUE(run("ensure_package_structure", {{"packagePath", package.string()}}));
  for (const char* folder : {"original_files", "image", "exports", "midi", "sysex", "raw", "debug", "reports", "logs"}) {
    EXPECT_TRUE(fs::is_directory(package / folder)) << folder;
  }
  EXPECT_EQ(vexmoor::testing::fileText(package / "reports" / "keep.txt"), "mine");

  // A package path that does not exist fails, and the command does not create it.
  const CommandAnswer missing = run("ensure_package_structure", {{"packagePath", (temp / "nowhere").string()}});
  EXPECT_FALSE(missing);
  EXPECT_FALSE(fs::exists(temp / "nowhere"));
}

// The report goes to reports/disk_report.txt and .json, and the log to logs/session_log.txt.
// Writing a log into a package that is missing fails instead of creating it.
TEST_F(HostCommands, ReportsAndLogGoToTheirFolders) {
  const fs::path package = temp / "P";
  fs::create_directories(package);
  ASSERT_TRUE(run("write_report_files",
                  {{"packagePath", package.string()}, {"reportTxt", "report"}, {"reportJson", "{}"}}));
  ASSERT_TRUE(run("write_session_log", {{"packagePath", package.string()}, {"logTxt", "[10:00:00] start"}}));
  EXPECT_EQ(vexmoor::testing::fileText(package / "reports" / "disk_report.txt"), "report");
  EXPECT_EQ(vexmoor::testing::fileText(package / "reports" / "disk_report.json"), "{}");
  EXPECT_EQ(vexmoor::testing::fileText(package / "logs" / "session_log.txt"), "[10:00:00] start");
  EXPECT_FALSE(run("write_session_log", {{"packagePath", (temp / "gone").string()}, {"logTxt", "x"}}));
}

TEST_F(HostCommands, CopyOneFileIntoAPackage) {
  writeFile(temp / "src" / "T01.S7A", "voice");
  const fs::path target = temp / "P" / "original_files" / "sub" / "T01.S7A";
  // The destination's missing folders, original_files/sub, are created by the copy.
  ASSERT_TRUE(run("copy_file_to_package",
                  {{"sourcePath", (temp / "src" / "T01.S7A").string()}, {"destinationPath", target.string()}}));
  EXPECT_EQ(vexmoor::testing::fileText(target), "voice");
  const CommandAnswer missing = run("copy_file_to_package", {{"sourcePath", (temp / "none").string()},
                                                             {"destinationPath", target.string()}});
  ASSERT_FALSE(missing);
  // A missing source fails at the point of opening it, and the error says "for reading".
  EXPECT_NE(missing.errorText().find("for reading"), std::string::npos) << missing.errorText();
}

// Sets up a source with a nested empty file and a symlink, and a package that already holds
// SONGS/K01.S7S, so that the copy has to skip both.
TEST_F(HostCommands, CopyAFolderTreeWithItsStats) {
  const fs::path source = temp / "disk";
  writeFile(source / "T01.S7A", "12345");
  writeFile(source / "SONGS" / "K01.S7S", "abc");
  writeFile(source / "SONGS" / "deep" / "M01.MID", "");
  fs::create_symlink(source / "T01.S7A", source / "link");
  const fs::path package = temp / "P";
  writeFile(package / "original_files" / "SONGS" / "K01.S7S", "kept");

  const CommandAnswer answer =
      run("copy_directory_to_original_files", {{"sourcePath", source.string()}, {"packagePath", package.string()}});
  ASSERT_TRUE(answer) << answer.errorText();
  const auto& stats = *answer;
  std::vector<std::string> keys;
  for (const auto& [key, value] : stats.items()) keys.push_back(key);
  // The statistics keys are checked in order, like the package record.
  EXPECT_EQ(keys, (std::vector<std::string>{"files_copied", "folders_created", "bytes_copied", "skipped", "errors"}));
  // Two files are copied, T01.S7A and the empty M01.MID. The bytes total 5 + 0 = 5, since the
  // existing K01.S7S is not copied.
  EXPECT_EQ(stats["files_copied"], 2);
  EXPECT_EQ(stats["bytes_copied"], 5);
  EXPECT_EQ(stats["folders_created"], 1);  // SONGS/deep; the others were there
  EXPECT_EQ(stats["skipped"], 2);          // the link and the file already there
  EXPECT_TRUE(stats["errors"].empty());
  EXPECT_EQ(vexmoor::testing::fileText(package / "original_files" / "T01.S7A"), "12345");
  // The existing file keeps its own content and is not overwritten.
  EXPECT_EQ(vexmoor::testing::fileText(package / "original_files" / "SONGS" / "K01.S7S"), "kept");
  EXPECT_TRUE(fs::is_regular_file(package / "original_files" / "SONGS" / "deep" / "M01.MID"));
  // The symlink is neither followed nor copied.
  EXPECT_FALSE(fs::exists(package / "original_files" / "link"));
}

// The package lies inside the folder being copied. Only T01.S7A is counted, and no nested copy of
// the package appears, so the walk does not copy the package into itself.
TEST_F(HostCommands, APackageInsideItsSourceIsNotCopiedIntoItself) {
  const fs::path source = temp / "disk";
  writeFile(source / "T01.S7A", "x");
  const fs::path package = source / "Vexmoor_Backups" / "P";
  fs::create_directories(package);
  const CommandAnswer answer =
      run("copy_directory_to_original_files", {{"sourcePath", source.string()}, {"packagePath", package.string()}});
  ASSERT_TRUE(answer) << answer.errorText();
  EXPECT_EQ((*answer)["files_copied"], 1);
  EXPECT_FALSE(fs::exists(package / "original_files" / "Vexmoor_Backups" / "P" / "original_files"));
}

TEST_F(HostCommands, UnreadableItemsAreListedNotFatal) {
  // File permissions do not stop the root user, so chmod 0 would not make the file unreadable when
  // the test runs as root.
  if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
  const fs::path source = temp / "disk";
  writeFile(source / "ok.bin", "ok");
  writeFile(source / "locked.bin", "no");
  // Mode 0 makes locked.bin unreadable. The command still succeeds, copies ok.bin and lists
  // exactly one error.
  chmod((source / "locked.bin").c_str(), 0);
  const CommandAnswer answer = run("copy_directory_to_original_files",
                                   {{"sourcePath", source.string()}, {"packagePath", temp.path().string()}});
  ASSERT_TRUE(answer) << answer.errorText();
  EXPECT_EQ((*answer)["files_copied"], 1);
  EXPECT_EQ((*answer)["errors"].size(), 1u);
}

// A source folder that does not exist fails the whole command, unlike a single unreadable file.
TEST_F(HostCommands, CopyFromAMissingFolderFails) {
  const CommandAnswer answer = run("copy_directory_to_original_files",
                                   {{"sourcePath", (temp / "none").string()}, {"packagePath", temp.path().string()}});
  EXPECT_FALSE(answer);
  EXPECT_NE(answer.errorText().find("does not exist"), std::string::npos);
}

// Both commands are handed to the platform and recorded in order. When the launch fails, its error
// text reaches the page unchanged.
TEST_F(HostCommands, RevealAndOpenGoToThePlatform) {
  EXPECT_TRUE(run("reveal_in_finder", {{"path", "/home/u/Out"}}));
  EXPECT_TRUE(run("open_external_url", {{"url", "https://example.org/"}}));
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"reveal: /home/u/Out", "open: https://example.org/"}));

  platform.launchFailure = makeError(ErrorCode::io, "Open folder command failed with status: exit code: 4");
  EXPECT_EQ(run("reveal_in_finder", {{"path", "/x"}}).errorText(), "Open folder command failed with status: exit code: 4");
}

// The scheme check is exact: an upper-case scheme, a leading space, a file URL and a bare word are
// all refused with one text, and none of them reaches the platform.
TEST_F(HostCommands, OnlyWebLinksReachTheBrowser) {
  for (const char* url : {"HTTPS://example.org", " https://example.org", "file:///etc/passwd", "xdg-open"}) {
    EXPECT_EQ(run("open_external_url", {{"url", url}}).errorText(), "Only HTTP(S) URLs can be opened.") << url;
  }
  EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
}  // namespace vexmoor::host
