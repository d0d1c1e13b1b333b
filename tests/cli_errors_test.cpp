#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"

// What vexmoor-cli says when it cannot do what it is asked: the folder or
// file it could not read by name and reason, a folder given as a file, and
// an option given twice.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::quoted;
using testing::runCli;
using testing::writeFile;
using testing::writeTextFile;

// A permission is only a barrier to a user without the right to pass over
// it: as root, the command runs as the unprivileged "nobody" user. Empty
// when that is not possible here.
std::optional<std::string> unprivilegedPrefix() {
  if (geteuid() != 0) return std::string();
  const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  if (testing::runShell(prefix + " true >/dev/null 2>&1; echo $?").out != "0\n") return std::nullopt;
  return prefix + " ";
}

class CliErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // Readable by any user, so only the locked parts below stop one.
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  }

  // Runs the command as a user whom permissions stop, or skips the test.
  CliRun runUnprivileged(const std::string& arguments) {
    const std::optional<std::string> prefix = unprivilegedPrefix();
    if (!prefix) return {};
    const fs::path errFile = root_ / "stderr.txt";
    const testing::ShellRun run = testing::runShell(*prefix + quoted(VEXMOOR_CLI) + " " + arguments + " 2>" +
                                                    quoted(errFile.string()));
    return {run.exitCode, run.out, testing::fileText(errFile)};
  }

  const testing::TempFolder root_{"vexmoor-cli-errors"};
};

constexpr const char* kNoUnprivilegedUser =
    "cannot run the command as an unprivileged user here (root, and setpriv refused), so no permission stops it";

// Everything that can be known before the first file is read fails before
// anything is printed, also for scan, which prints its listing as it reads:
// a folder that cannot be walked, and a file that cannot be opened even
// though later files come after it.
TEST_F(CliErrors, AnUnreadableFolderOrFileIsNamedBeforeAnyOutput) {
  if (!unprivilegedPrefix()) GTEST_SKIP() << kNoUnprivilegedUser;
  struct Case {
    fs::path locked;
    std::string failure;
  };
  const fs::path disk = root_ / "DISK";
  for (const Case& locked : {Case{disk / "SUB" / "LOCKED", "cannot read folder"}, Case{disk / "B.T01", "cannot read"}}) {
    fs::remove_all(disk);
    writeTextFile(disk / "A.T01", "a");
    writeTextFile(disk / "B.T01", "b");
    writeTextFile(disk / "C.T01", "c");
    writeTextFile(disk / "SUB" / "LOCKED" / "D.T01", "d");
    fs::permissions(locked.locked, fs::perms::none);
    for (const std::string command : {"scan", "tree", "report", "backup"}) {
      const std::string out = command == "backup" ? " --out " + quoted(root_ / "out") : "";
      const CliRun run = runUnprivileged(command + " " + quoted(disk) + out);
      EXPECT_EQ(run.exitCode, 2) << command << ": " << run.err;
      EXPECT_EQ(run.err, "vexmoor-cli " + command + ": " + locked.failure + " " + locked.locked.string() +
                             ": Permission denied\n")
          << command;
      EXPECT_TRUE(run.out.empty()) << command;
    }
    fs::permissions(locked.locked, fs::perms::owner_all);
  }
  EXPECT_FALSE(fs::exists(root_ / "out"));
}

TEST_F(CliErrors, ConvertSaysWhyAFileCannotBeRead) {
  fs::create_directories(root_ / "FOLDER.T01");
  const CliRun folder = runCli("convert " + quoted(root_ / "FOLDER.T01") + " --out " + quoted(root_ / "out"));
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_EQ(folder.err, "vexmoor-cli convert: " + (root_ / "FOLDER.T01").string() +
                            " is a folder; convert takes one file\n");

  if (!unprivilegedPrefix()) GTEST_SKIP() << kNoUnprivilegedUser;
  writeTextFile(root_ / "LOCKED.T01", "SY1 ALL");
  fs::permissions(root_ / "LOCKED.T01", fs::perms::owner_read | fs::perms::owner_write);
  const CliRun locked = runUnprivileged("convert " + quoted(root_ / "LOCKED.T01") + " --out " + quoted(root_ / "out"));
  EXPECT_EQ(locked.exitCode, 2);
  EXPECT_EQ(locked.err,
            "vexmoor-cli convert: cannot read " + (root_ / "LOCKED.T01").string() + ": Permission denied\n");
  EXPECT_FALSE(fs::exists(root_ / "out"));
}

TEST_F(CliErrors, AnOptionGivenTwiceIsRefused) {
  writeTextFile(root_ / "DISK" / "A.T01", "a");
  const std::string disk = quoted(root_ / "DISK");
  const std::string out = quoted(root_ / "out");
  for (const std::string& arguments :
       {"scan " + disk + " --no-recursive --no-recursive", "tree " + disk + " --no-recursive --no-recursive",
        "report " + disk + " --json --json", "backup " + disk + " --out " + out + " --out " + out,
        "backup " + disk + " --mode file --mode file", "export-midi " + disk + " --out " + out + " --out " + out,
        "convert " + quoted(root_ / "DISK" / "A.T01") + " --out " + out + " --out " + out}) {
    const CliRun run = runCli(arguments, "HOME=" + quoted(root_.path()));
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_FALSE(run.err.empty()) << arguments;
  }
  EXPECT_FALSE(fs::exists(root_ / "out"));
  EXPECT_FALSE(fs::exists(root_ / "Documents"));
}

TEST_F(CliErrors, OutputThatCannotBeWrittenFailsTheCommand) {
  writeTextFile(root_ / "DISK" / "A.T01", "a");
  writeFile(root_ / "ONE_NOTE.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"));
  const std::string disk = quoted(root_ / "DISK");
  for (const std::string& arguments : {"scan " + disk, "tree " + disk, "report " + disk, "report " + disk + " --json",
                                      "convert " + quoted(root_ / "ONE_NOTE.M01") + " --out " + quoted(root_ / "out")}) {
    const CliRun run = runCli(arguments + " >/dev/full");
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_NE(run.err.find(": cannot write standard output: No space left on device"), std::string::npos)
        << arguments << ": " << run.err;
  }
}

// A reader that leaves (`scan DISK | head -c 1`) stops the listing with the
// reason, rather than a silent end. The listing is larger than a pipe holds,
// so some write is always refused.
TEST_F(CliErrors, AReaderThatLeavesFailsTheScan) {
  std::string container = "SY80 ALL  SY80_SEQALL";
  for (int i = 0; i < 500; ++i) container += "VOICE" + std::string(200, 'x');
  writeTextFile(root_ / "DISK" / "A.T01", container);
  const fs::path errFile = root_ / "stderr.txt";
  const fs::path codeFile = root_ / "code.txt";
  testing::runShell("{ " + quoted(VEXMOOR_CLI) + " scan " + quoted(root_ / "DISK") + " 2>" + quoted(errFile) +
                    "; echo $? >" + quoted(codeFile) + "; } | head -c 1 >/dev/null");
  EXPECT_EQ(testing::fileText(codeFile), "1\n");
  EXPECT_EQ(testing::fileText(errFile), "vexmoor-cli scan: cannot write standard output: Broken pipe\n");
}

TEST_F(CliErrors, AnOutputFolderInsideTheSourceIsRefused) {
  writeTextFile(root_ / "DISK" / "A.T01", "a");
  for (const fs::path& out : {root_ / "DISK", root_ / "DISK" / "out", root_ / "DISK" / "." / "sub" / ".." / "x"}) {
    const CliRun run = runCli("backup " + quoted(root_ / "DISK") + " --out " + quoted(out));
    EXPECT_EQ(run.exitCode, 2) << out;
    EXPECT_NE(run.err.find("is inside the source folder"), std::string::npos) << run.err;
  }
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(root_ / "DISK"), fs::recursive_directory_iterator()), 1);
}

// A file too large for the memory the command may use: the failure names it.
// It is only known once the files before it are listed, which stay printed,
// the listing unfinished.
TEST_F(CliErrors, AnAllocationFailureNamesTheFile) {
  writeTextFile(root_ / "DISK" / "A.T01", "a");
  {
    std::ofstream(root_ / "DISK" / "HUGE.IMG");
  }
  fs::resize_file(root_ / "DISK" / "HUGE.IMG", std::uintmax_t{1} << 30);  // sparse: no disk space taken
  const CliRun run = runCli("scan " + quoted(root_ / "DISK"), "ulimit -v 400000;");
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.err, "vexmoor-cli scan: not enough memory to read " + (root_ / "DISK" / "HUGE.IMG").string() + "\n");
  EXPECT_EQ(run.out.rfind("{\n  \"source\": {", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\"path\": \"DISK/A.T01\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\n  ]\n}"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vexmoor
