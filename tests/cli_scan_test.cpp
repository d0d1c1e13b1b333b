/*
 * Runs the scan and tree commands on folders and files built in a temporary folder, or on the mock
 * disk, and checks the JSON they print. The fixture's json helper requires exit code 0 and an
 * empty standard error before it parses standard output. snapshot records every entry below a
 * folder without following links, so the first test can show a scan writes nothing, inside or
 * outside the scanned folder. sha256sum hashes through the shell's sha256sum tool, a check of the
 * scanner's hashes that is independent of the project's own code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/shell_command.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"

// vexmoor-cli scan and tree, run on real folders built in a temporary folder.
namespace {

namespace fs = std::filesystem;
using vexmoor::Json;
using vexmoor::testing::CliRun;
using vexmoor::testing::fileText;
using vexmoor::testing::quoted;
using vexmoor::testing::writeTextFile;

class CliScan : public testing::Test {
 protected:
  // Runs a command that must succeed and parses what it prints.
  Json json(const std::string& arguments) const {
    const CliRun run = vexmoor::testing::runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);
  }

  const vexmoor::testing::TempFolder root_{"vexmoor-cli-scan"};
};

std::vector<std::string> pathsOf(const Json& scanned) {
  std::vector<std::string> paths;
  // Keeps the listed paths in the order the scan printed them, so tests can check ordering.
  for (const Json& file : scanned["files"]) paths.push_back(file["path"]);
  return paths;
}

std::string sha256sum(const fs::path& path) {
  // sha256sum prints 64 hex digits before the file name; only those are kept.
  return vexmoor::testing::runShell("sha256sum " + quoted(path)).out.substr(0, 64);
}

// Everything below a folder: each entry's kind, size, time and content.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // symlink_status describes a link itself, so links are recorded as links and their targets are
    // never read here.
    const fs::file_status status = entry.symlink_status();
    // Every entry records its type as a number; only regular files add size, time and content.
    std::string facts = std::to_string(static_cast<int>(status.type()));
    if (fs::is_regular_file(status)) {
      facts += " " + std::to_string(entry.file_size()) + " " +
               std::to_string(entry.last_write_time().time_since_epoch().count()) + " " +
               fileText(entry.path());
    }
    // Keyed by full path, so an added or removed entry changes the map.
    entries[entry.path().string()] = facts;
  }
  return entries;
}

const std::string kNfcE = "\xc3\xa9";      // é as one code point
const std::string kNfdE = "e\xcc\x81";     // e and a combining acute accent
const std::string kAUmlaut = "\xc3\x84";   // Ä

TEST_F(CliScan, ReadsAFolderAsAFolderPickerWould) {
  const fs::path disk = root_ / "MYDISK";
  // Thirteen files; the dot files, the __MACOSX folder and both exports folders are counted but
  // not listed.
  const std::map<std::string, std::string> files = {
      {"b.T01", "SY1 ALL voice data"},
      {"C.T01", std::string("\xF0\x43\x10\x7E\x00\xF7", 6)},
      {"a.K01", "KSEQ-UNKNOWN-RAW"},
      {kAUmlaut + "rger Lied.M01", "MSEQ"},
      {kNfcE + ".X01", "MThd"},
      {kNfdE + ".X01", "MThd two"},
      {"EMPTY", ""},
      {"SUB/deep song.K01", "deep"},
      {".DS_Store", "finder"},
      {"._b.T01", "resource fork"},
      {"__MACOSX/b.T01", "resource fork"},
      {"exports/midi/A.mid", "MThd old export"},
      {"SUB/exports/x.syx", "old"},
  };
  // Sum of every content size, ignored files included, which the source's byteSize must equal.
  std::uint64_t byteSize = 0;
  for (const auto& [path, content] : files) {
    writeTextFile(disk / path, content);
    byteSize += content.size();
  }
  // A known modification time, to the millisecond.
  const auto when = std::chrono::sys_time<std::chrono::milliseconds>(
      std::chrono::milliseconds(1779017405123));
  // Only b.T01 gets the fixed time, used by its id and modified fields below.
  fs::last_write_time(disk / "b.T01", std::chrono::file_clock::from_sys(when));
  // Links are not followed: nothing outside the folder is read.
  writeTextFile(root_ / "outside" / "SECRET.T01", "secret");
  // Neither link is counted: fileCount must equal files.size(), 13, without them.
  fs::create_symlink(root_ / "outside" / "SECRET.T01", disk / "LINK.T01");
  fs::create_directory_symlink(root_ / "outside", disk / "LINKDIR");

  const std::map<std::string, std::string> before = snapshot(root_.path());
  const Json scanned = json("scan " + quoted(disk.string()));
  // Nothing below the temporary folder, the outside folder included, may change during the scan.
  EXPECT_EQ(snapshot(root_.path()), before);

  // fileCount and byteSize cover all thirteen files, though only eight are listed; in the listing
  // case is ignored (a, Ä, b, C), and the decomposed é, whose first byte is 0x65, precedes the
  // composed one, whose first byte is 0xC3.
  EXPECT_EQ(scanned["source"],
            Json({{"kind", "folder"},
                  {"label", "MYDISK"},
                  {"fileCount", files.size()},
                  {"byteSize", byteSize},
                  {"note", "Copied disk folder selected through the local file picker."}}));
  // Locale-aware, then code point order for names the collation holds equal.
  EXPECT_EQ(pathsOf(scanned), (std::vector<std::string>{
                                  "MYDISK/a.K01",
                                  "MYDISK/" + kAUmlaut + "rger Lied.M01",
                                  "MYDISK/b.T01",
                                  "MYDISK/C.T01",
                                  "MYDISK/" + kNfdE + ".X01",
                                  "MYDISK/" + kNfcE + ".X01",
                                  "MYDISK/EMPTY",
                                  "MYDISK/SUB/deep song.K01",
                              }));
  for (const Json& file : scanned["files"]) {
    const fs::path location = root_ / file["path"].get<std::string>();
    // Listed paths start with the folder's label, so they are resolved from root_; hash and size
    // must match the file on disk.
    EXPECT_EQ(file["sha256"], sha256sum(location)) << file["path"];
    EXPECT_EQ(file["size"], fs::file_size(location));
  }
  // In the sorted listing index 2 is b.T01, 3 is C.T01 and 6 is EMPTY.
  const Json& b = scanned["files"][2];
  // The id joins name, size and modification time in milliseconds: "SY1 ALL voice data" is 18
  // bytes.
  EXPECT_EQ(b["id"], "b.T01-18-1779017405123");
  // The same fixed instant in UTC ISO form, with milliseconds kept.
  EXPECT_EQ(b["modified"], "2026-05-17T11:30:05.123Z");
  EXPECT_EQ(b["signature"], "SY1 ALL");
  EXPECT_TRUE(b.contains("containerAnalysis"));
  EXPECT_FALSE(scanned["files"][3].contains("containerAnalysis"));  // C.T01 is SysEx
  // A zero-byte file's signature is "empty".
  EXPECT_EQ(scanned["files"][6]["signature"], "empty");
}

TEST_F(CliScan, NoRecursiveKeepsTopLevelButCountsEverything) {
  writeTextFile(root_ / "MYDISK" / "SONG.T01", "top");
  writeTextFile(root_ / "MYDISK" / "SUB" / "SONG.T01", "below");
  const Json scanned = json("scan --no-recursive " + quoted((root_ / "MYDISK").string()));
  // Without recursion only the top file is listed, yet both are counted: byteSize 8 is "top" (3)
  // plus "below" (5).
  EXPECT_EQ(pathsOf(scanned), (std::vector<std::string>{"MYDISK/SONG.T01"}));
  EXPECT_EQ(scanned["source"]["fileCount"], 2);
  EXPECT_EQ(scanned["source"]["byteSize"], 8);
}

TEST_F(CliScan, PickedFolderNamedLikeAPackageFolderIsRead) {
  writeTextFile(root_ / "exports" / "SONG.T01", "song");
  writeTextFile(root_ / "exports" / "midi" / "A.mid", "MThd");
  // A trailing slash still names the folder.
  const Json scanned = json("scan " + quoted((root_ / "exports").string() + "/"));
  EXPECT_EQ(scanned["source"]["label"], "exports");
  // Only the picked folder's own name is exempt; a "midi" folder inside it is not.
  EXPECT_EQ(pathsOf(scanned), (std::vector<std::string>{"exports/SONG.T01"}));
  // Both files are counted, listed or not.
  EXPECT_EQ(scanned["source"]["fileCount"], 2);
}

TEST_F(CliScan, EmptyFolderIsASelectedFolder) {
  fs::create_directory(root_ / "BLANK");
  const Json scanned = json("scan " + quoted((root_ / "BLANK").string()));
  // An empty folder is labelled "Selected folder" rather than by its name.
  EXPECT_EQ(scanned["source"]["label"], "Selected folder");
  EXPECT_EQ(scanned["source"]["fileCount"], 0);
  EXPECT_EQ(scanned["files"], Json::array());
}

TEST_F(CliScan, SingleFileIsAnImageSource) {
  // 1000 zero bytes make an image source of byteSize 1000 with one listed file.
  writeTextFile(root_ / "DISK.IMG", std::string(1000, '\x00'));
  const Json scanned = json("scan " + quoted((root_ / "DISK.IMG").string()));
  EXPECT_EQ(scanned["source"]["kind"], "image");
  EXPECT_EQ(scanned["source"]["label"], "DISK.IMG");
  EXPECT_EQ(scanned["source"]["byteSize"], 1000);
  ASSERT_EQ(scanned["files"].size(), 1u);
  EXPECT_EQ(scanned["files"][0]["path"], "DISK.IMG");
  EXPECT_EQ(scanned["files"][0]["detection"]["type"], "disk-image");

  // A lone ignored file is counted and not read.
  writeTextFile(root_ / "._X.T01", "fork");
  const Json ignored = json("scan " + quoted((root_ / "._X.T01").string()));
  EXPECT_EQ(ignored["source"]["fileCount"], 1);
  EXPECT_EQ(ignored["files"], Json::array());
}

TEST_F(CliScan, BadArgumentsFailWithOneLine) {
  writeTextFile(root_ / "A.T01", "a");
  // A missing path, no path, a --recursive option, two paths, and --mock together with a path;
  // each case runs for both commands.
  const std::vector<std::string> cases = {
      quoted((root_ / "missing").string()),
      "",
      "--recursive " + quoted(root_.path()),
      quoted(root_.path()) + " " + quoted(root_.path()),
      "--mock " + quoted(root_.path()),
  };
  for (const std::string& command : {std::string("scan "), std::string("tree ")}) {
    for (const std::string& arguments : cases) {
      const CliRun run = vexmoor::testing::runCli(command + arguments);
      EXPECT_EQ(run.exitCode, 2) << command << arguments;
      EXPECT_EQ(run.out, "") << command << arguments;
      ASSERT_FALSE(run.err.empty()) << command << arguments;
      // The first newline is the last character, so the error is exactly one line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}

TEST_F(CliScan, MockDisk) {
  // The mock source compares equal to this object exactly, so it carries no byteSize, and below
  // its files carry no sha256.
  const Json scanned = json("scan --mock");
  EXPECT_EQ(scanned["source"],
            Json({{"kind", "mock"},
                  {"label", "Mock SY disk folder"},
                  {"fileCount", 7},
                  {"note", "Synthetic files for scanner testing; no proprietary Yamaha data included."}}));
  // The signatures of the seven mock files in file order, as the scan prints them.
  const std::vector<std::string> signatures = {
      "MThd",
      "SysEx F0",
      "59 41 4D 41 48 41 2D 53",
      "53 59 38 30 20 41 4C 4C",
      "4B 53 45 51 2D 55 4E 4B",
      "4D 53 45 51 2D 55 4E 4B",
      "6E 6F 74 20 61 20 73 79"};
  ASSERT_EQ(scanned["files"].size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    const Json& file = scanned["files"][i];
    EXPECT_EQ(file["id"], "mock-" + std::to_string(i));
    EXPECT_EQ(file["signature"], signatures[i]);
    EXPECT_FALSE(file.contains("sha256"));
    // Only the file at index 3 is analysed as a container.
    EXPECT_EQ(file.contains("containerAnalysis"), i == 3);
  }
  const Json& analysis = scanned["files"][3]["containerAnalysis"];
  std::vector<std::pair<std::string, int>> markers;
  // Markers come in offset order, and one found inside a longer one is listed too, such as SEQ at
  // 15 within SY80_SEQALL at 10.
  for (const Json& marker : analysis["markers"]) markers.emplace_back(marker["marker"], marker["offset"]);
  EXPECT_EQ(markers, (std::vector<std::pair<std::string, int>>{
                         {"SY80 ALL", 0}, {"SY80_SEQALL", 10}, {"SEQ", 15}, {"COM-KSEQ", 21},
                         {"KSEQ", 25}, {"SEQ", 26}, {"KSEQ", 29}, {"SEQ", 30}, {"SY1_SEQ", 33},
                         {"SEQ", 37}, {"F0 43", 40}}));
  std::vector<std::tuple<std::string, int, int, double>> blocks;
  for (const Json& block : analysis["blocks"]) {
    blocks.emplace_back(block["type"], block["offset"], block["length"], block["confidence"]);
  }
  // The sysex block comes first, then the kseq blocks by offset; they overlap: 10 + 19 ends at 29
  // where another starts, and 25 + 21 and 29 + 17 both end at 46, the end of the sysex block at 40
  // + 6.
  EXPECT_EQ(blocks, (std::vector<std::tuple<std::string, int, int, double>>{
                        {"yamaha-sysex", 40, 6, 0.85},
                        {"embedded-kseq", 10, 19, 0.75},
                        {"embedded-kseq", 21, 19, 0.75},
                        {"embedded-kseq", 25, 21, 0.75},
                        {"embedded-kseq", 29, 17, 0.75},
                        {"embedded-kseq", 33, 16, 0.55}}));
  EXPECT_EQ(analysis["blocks"][0]["rawPreview"], "F0 43 10 7E 00 F7");
  EXPECT_EQ(analysis["blocks"][5]["rawPreview"], "53 59 31 5F 53 45 51 F0 43 10 7E 00 F7");
  // The analysis carries exactly one warning.
  EXPECT_EQ(analysis["warnings"].size(), 1u);
  EXPECT_EQ(analysis["conversionStatus"], "sequence suspected, parser incomplete");
}

TEST_F(CliScan, MockTree) {
  const Json tree = json("tree --mock");
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> roots;
  for (const Json& root : tree["roots"]) {
    roots.emplace_back(root["name"], root["kind"], root["status"], root["exportState"]);
  }
  // One root per mock file; only DEMO_ALL.T01 is a container, and its status joins three findings.
  EXPECT_EQ(roots, (std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
                       {"PERFORM1.X01", "file", "Found", "midi-ready"},
                       {"BULK_DUMP.SYX", "file", "Found", "sysex-ready"},
                       {"SY_SYNTH.J01", "file", "Not convertible yet", "none"},
                       {"DEMO_ALL.T01", "container",
                        "Yamaha All Data container - opened / Sequence found / SysEx found",
                        "rescue-ready"},
                       {"SONG_ALL.K01", "file", "Not convertible yet", "raw-ready"},
                       {"ONE_SONG.M01", "file", "Not convertible yet", "raw-ready"},
                       {"NOTES.TXT", "file", "Not convertible yet", "raw-ready"}}));
  std::vector<std::pair<std::string, std::size_t>> folders;
  // The container's three folders hold 5 + 1 + 2 = 8 children.
  for (const Json& folder : tree["roots"][3]["children"]) {
    folders.emplace_back(folder["name"], folder["children"].size());
  }
  EXPECT_EQ(folders, (std::vector<std::pair<std::string, std::size_t>>{
                         {"Songs / Sequences", 5}, {"SysEx", 1}, {"Technical / Raw Blocks", 2}}));
  std::vector<std::pair<std::string, std::string>> categories;
  // Counts are strings, so the "all" entry can read as a phrase rather than a number.
  for (const Json& item : tree["categories"]) categories.emplace_back(item["key"], item["count"]);
  EXPECT_EQ(categories, (std::vector<std::pair<std::string, std::string>>{
                            {"all", "1 containers / 14 items"},
                            {"containers", "1"},
                            {"sequences", "5"},
                            {"sysex", "1"},
                            {"sounds", "0"},
                            {"midi-ready", "1"},
                            {"midi-pending", "5"},
                            {"raw", "5"},
                            {"unknown", "0"}}));
}

}  // namespace
