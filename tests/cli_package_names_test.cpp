/*
 * Builds a disk folder whose file names hold a "?", a leading "-" or a doubled blank, runs the
 * package commands and `convert` on it through the command line, and checks every name they report
 * against what is really on disk. namedPaths walks each JSON file a package wrote and gathers
 * every text that starts with a package folder, and each such text must be a regular file in that
 * package. The fixture's runAction reads the package folder the command prints, and converted
 * gives each conversion its own numbered output folder so its list can be compared with the
 * package contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"

// Names a file system would not take as they are ("A?B", a leading "-",
// doubled blanks): every path a package or a conversion names is a file it
// really wrote, and a conversion writes what the package would.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::bytesOf;
using testing::CliRun;
using testing::fileText;
using testing::quoted;
using testing::runCli;
using testing::writeFile;

// Only texts that start with one of these folders, each ending in "/", are taken as names of
// package files.
const char* const kPackageFolders[] = {"midi/", "debug/", "sysex/", "original_files/"};

bool isPackagePath(const std::string& text) {
  for (const char* folder : kPackageFolders) {
    // rfind at position 0 is a prefix test; a text that spans lines or holds " -> " is not taken
    // as one path, so only whole single-path strings are looked up on disk.
    if (text.rfind(folder, 0) == 0 && text.find('\n') == std::string::npos && text.find(' -> ') == std::string::npos)
      return true;
  }
  return false;
}

// Every text in a record that names a file of the package.
void collectPaths(const Json& json, std::set<std::string>& paths) {
  if (json.is_string()) {
    if (isPackagePath(json.get<std::string>())) paths.insert(json.get<std::string>());
  } else if (json.is_structured()) {
    // Iterating a structured value visits the values of an object and the elements of an array
    // alike, so paths nested at any depth are found.
    for (const Json& item : json) collectPaths(item, paths);
  }
}

// Every JSON file of the package and every "written: path" the texts name.
std::set<std::string> namedPaths(const fs::path& package) {
  std::set<std::string> paths;
  for (const auto& item : fs::recursive_directory_iterator(package)) {
    if (item.is_regular_file() && item.path().extension() == ".json") {
      // A JSON file that fails to parse throws here and fails the test.
      collectPaths(Json::parse(fileText(item.path())), paths);
    }
  }
  return paths;
}

class OddNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two of the three odd names hold voice banks, so export-sysex also has input whose names must
    // be rewritten.
    disk_ = root_.path() / "src" / "DISK";
    writeFile(disk_ / "A?B.K01", testing::convertibleKxx());
    writeFile(disk_ / "-Voice  Bank.J11", testing::voiceBank(5));
    writeFile(disk_ / "C?D.T01", testing::voiceBank(5));
  }

  fs::path runAction(const std::string& command) {
    const CliRun run = runCli(command + " " + quoted(disk_) + " --out " + quoted(root_.path() / "out"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first line of the command's standard output is taken as the package folder.
    return fs::path(run.out.substr(0, run.out.find('\n')));
  }

  // What `convert` writes for one file of the disk, relative to its folder.
  std::set<std::string> converted(const std::string& name) {
    // The pre-increment gives convert-1, convert-2 and so on, so one conversion's files never mix
    // with another's.
    const fs::path out = root_.path() / ("convert-" + std::to_string(++conversions_));
    const CliRun run = runCli("convert " + quoted(disk_ / name) + " --out " + quoted(out));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> written;
    for (const Json& path : Json::parse(run.out)["written"]) {
      written.insert(path.get<std::string>());
      EXPECT_TRUE(fs::is_regular_file(out / path.get<std::string>())) << path;
    }
    return written;
  }

  const testing::TempFolder root_{"vexmoor-odd-names"};
  fs::path disk_;
  int conversions_ = 0;
};

TEST_F(OddNames, EveryPathAPackageNamesExists) {
  for (const std::string command : {"backup", "export-midi", "export-sysex"}) {
    const fs::path package = runAction(command);
    const std::set<std::string> named = namedPaths(package);
    EXPECT_FALSE(named.empty()) << command;
    for (const std::string& path : named) {
      EXPECT_TRUE(fs::is_regular_file(package / path)) << command << " names " << path << ", which it did not write";
    }
    const std::string report = fileText(package / "reports" / "disk_report.txt");
    // The raw names must not reach the report after "debug/" or "Debug written: "; only their
    // rewritten forms may appear there.
    for (const std::string& unsafe : {"A?B", "C?D", "-Voice  Bank"}) {
      EXPECT_EQ(report.find("debug/" + unsafe), std::string::npos) << command << ": " << unsafe;
      EXPECT_EQ(report.find("Debug written: " + unsafe), std::string::npos) << command << ": " << unsafe;
    }
  }
}

TEST_F(OddNames, ConvertWritesWhatThePackageWrites) {
  const fs::path midi = runAction("export-midi");
  const fs::path sysex = runAction("export-sysex");
  const std::set<std::string> kxx = converted("A?B.K01");
  // The "?" becomes "_", so "A?B" yields A_B in all three outputs.
  EXPECT_EQ(kxx, (std::set<std::string>{"debug/A_B.decode.json", "debug/A_B.decode.txt", "midi/A_B.mid"}));
  const std::set<std::string> bank = converted("-Voice  Bank.J11");
  // The leading "-" is dropped and the doubled blank becomes a single one.
  EXPECT_TRUE(bank.count("sysex/Voice Bank.syx")) << *bank.begin();
  // Each path convert wrote must exist at the same relative path in the matching package, so both
  // commands name their files alike.
  for (const std::string& path : kxx) EXPECT_TRUE(fs::is_regular_file(midi / path)) << path;
  for (const std::string& path : bank) EXPECT_TRUE(fs::is_regular_file(sysex / path)) << path;
  for (const std::string& path : converted("C?D.T01")) EXPECT_TRUE(fs::is_regular_file(sysex / path)) << path;
}

}  // namespace
}  // namespace vexmoor
