#pragma once

// Test-side bridge to check_syx.py: runs the independent mido reader on a
// voice bank and hands back what it read.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"

namespace vexmoor::testing {

struct SyxCheck {
  bool ok = false;
  Json read;            // the checker's JSON when ok
  std::string problem;  // its complaint otherwise
};

inline SyxCheck checkSyxFile(const std::filesystem::path& file) {
  const std::string command = std::string(VEXMOOR_PYTHON) + " '" + VEXMOOR_CHECKERS + "/check_syx.py' '" +
                              file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {false, {}, "cannot start the checker"};
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) return {false, {}, output.empty() ? "checker failed" : output};
  return {true, Json::parse(output), {}};
}

inline SyxCheck checkSyxBytes(ByteView bytes) {
  static int counter = 0;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vexmoor-check-" + std::to_string(getpid()) + "-" +
                                      std::to_string(++counter) + ".syx");
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  SyxCheck check = checkSyxFile(file);
  std::filesystem::remove(file);
  return check;
}

}  // namespace vexmoor::testing
