#pragma once

// Running a shell command from a test and reading what it prints.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace vexmoor::testing {

struct ShellRun {
  int exitCode = -1;  // -1 when it could not start or did not exit normally
  std::string out;
};

// The text as one shell word, whatever characters it holds.
inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

inline ShellRun runShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A path in the temporary folder no other call or test process uses.
inline std::filesystem::path uniqueTempPath(const std::string& stem, const std::string& extension) {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + extension);
}

}  // namespace vexmoor::testing
