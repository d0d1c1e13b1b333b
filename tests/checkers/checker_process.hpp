#pragma once

// Test-side bridge to the independent checker scripts in this folder: runs
// one on a file or on bytes and hands back the JSON it printed.

#include <filesystem>
#include <string>

#include "support/files.hpp"
#include "support/shell_command.hpp"
#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"

namespace vexmoor::testing {

struct CheckerAnswer {
  bool ok = false;
  Json read;            // the checker's JSON when ok
  std::string problem;  // its complaint otherwise
};

inline CheckerAnswer runChecker(const std::string& script, const std::filesystem::path& file) {
  const ShellRun run = runShell(quoted(VEXMOOR_PYTHON) + " " + quoted(std::string(VEXMOOR_CHECKERS) + "/" + script) +
                                " " + quoted(file.string()) + " 2>&1");
  if (run.exitCode != 0) return {false, {}, run.out.empty() ? "checker failed" : run.out};
  return {true, Json::parse(run.out), {}};
}

inline CheckerAnswer runCheckerOnBytes(const std::string& script, ByteView bytes, const std::string& extension) {
  const std::filesystem::path file = uniqueTempPath("vexmoor-check", extension);
  writeFile(file, bytes);
  CheckerAnswer answer = runChecker(script, file);
  std::filesystem::remove(file);
  return answer;
}

}  // namespace vexmoor::testing
