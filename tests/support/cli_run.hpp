#pragma once

// Runs the built vexmoor-cli as a user would, through the shell, and hands
// back its exit code and everything it printed.

#include <filesystem>
#include <string>

#include "files.hpp"
#include "shell_command.hpp"

namespace vexmoor::testing {

struct CliRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// `arguments` is shell text (quote paths with quoted()); `environment` goes
// before the command, as in "HOME=/x".
inline CliRun runCli(const std::string& arguments, const std::string& environment = "") {
  const std::filesystem::path errFile = uniqueTempPath("vexmoor-cli-stderr", ".txt");
  const ShellRun run =
      runShell(environment + " " + quoted(VEXMOOR_CLI) + " " + arguments + " 2>" + quoted(errFile.string()));
  CliRun answer{run.exitCode, run.out, fileText(errFile)};
  std::filesystem::remove(errFile);
  return answer;
}

}  // namespace vexmoor::testing
