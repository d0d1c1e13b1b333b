#include <iostream>

#include "commands.hpp"

namespace vexmoor::cli {

int runBackup(const Arguments&) {
  std::cerr << "vexmoor-cli: not built yet\n";
  return 2;
}

}  // namespace vexmoor::cli

namespace vexmoor::cli {

int runExportMidi(const Arguments& args) { return runBackup(args); }
int runExportSysex(const Arguments& args) { return runBackup(args); }

}  // namespace vexmoor::cli
