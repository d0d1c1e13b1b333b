#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"

// What vexmoor-cli says about itself: the whole help (from which its manual
// page is made), each command's help in the same words, its version, and
// one line for a command it does not know.
namespace vexmoor {
namespace {

using testing::runCli;

const std::vector<std::string> kCommands = {"scan",   "tree",        "report",       "convert",
                                            "backup", "export-midi", "export-sysex", "make-image"};

// The paragraphs and tagged entries of a help text, each on one line with
// single spaces: what stays of it once the manual page has set it anew.
std::vector<std::string> entries(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  bool newEntry = true;
  for (std::string line; std::getline(in, line);) {
    const bool tag = line.starts_with("  ") && line.size() > 2 && line[2] != ' ';
    if (line.empty() || line.ends_with(":")) {
      if (!line.empty()) out.push_back(line);
      newEntry = true;
      continue;
    }
    if (newEntry || tag) out.emplace_back();
    out.back() += " " + line;
    newEntry = false;
  }
  for (std::string& entry : out) entry = std::regex_replace(entry, std::regex("\\s+"), " ");
  return out;
}

TEST(CliHelp, WholeHelpOnEveryAskingNameNamesEveryCommandExitAndExample) {
  for (const std::string asking : {"--help", "-h", "help"}) {
    const testing::CliRun run = runCli(asking);
    EXPECT_EQ(run.exitCode, 0) << asking;
    EXPECT_EQ(run.err, "") << asking;
    EXPECT_TRUE(run.out.starts_with("Usage: vexmoor-cli COMMAND")) << run.out;
    for (const std::string& command : kCommands) {
      EXPECT_NE(run.out.find("\n  " + command + " "), std::string::npos) << command;
    }
    EXPECT_NE(run.out.find("\nExit status:\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nExamples:\n"), std::string::npos);
  }
}

// Each paragraph and entry of a command's help is in the whole help, so the
// manual page made from it says the same.
TEST(CliHelp, EachCommandsHelpIsInTheWordsOfTheWholeHelp) {
  const std::string whole = std::regex_replace(runCli("--help").out, std::regex("\\s+"), " ");
  for (const std::string& command : kCommands) {
    const testing::CliRun run = runCli(command + " --help");
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_TRUE(run.out.starts_with("Usage: vexmoor-cli " + command + " ")) << run.out;
    for (std::string entry : entries(run.out)) {
      if (entry.starts_with(" Usage: vexmoor-cli ")) entry = " " + entry.substr(20);
      EXPECT_NE(whole.find(entry), std::string::npos) << command << ":" << entry;
    }
  }
}

TEST(CliHelp, HelpAmongOtherArgumentsOnlyPrintsHelp) {
  const testing::TempFolder out{"vexmoor-cli-help"};
  const testing::CliRun run = runCli("backup --mock --out " + testing::quoted(out.path().string()) + " --help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: vexmoor-cli backup ")) << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST(CliHelp, VersionIsOneLine) {
  const testing::CliRun run = runCli("--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(std::regex_match(run.out, std::regex("vexmoor-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
}

TEST(CliHelp, UnknownOrMissingCommandIsOneLineAndExitTwo) {
  struct Case {
    std::string arguments;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"frobnicate", "vexmoor-cli: unknown command \"frobnicate\"; \"vexmoor-cli --help\" lists the commands\n"},
      {"--scan", "vexmoor-cli: unknown command \"--scan\"; \"vexmoor-cli --help\" lists the commands\n"},
      {"", "vexmoor-cli: missing COMMAND; \"vexmoor-cli --help\" lists the commands\n"},
  };
  for (const Case& c : cases) {
    const testing::CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace vexmoor
