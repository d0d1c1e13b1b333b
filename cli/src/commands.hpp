#pragma once

#include <string>
#include <vector>

// Each subcommand takes the arguments after its name and returns the exit
// code: 0 done, 1 the action failed, 2 bad arguments or unreadable input.
namespace vexmoor::cli {

using Arguments = std::vector<std::string>;

int runScan(const Arguments& args);
int runTree(const Arguments& args);
int runConvert(const Arguments& args);
int runReport(const Arguments& args);
int runBackup(const Arguments& args);
int runExportMidi(const Arguments& args);
int runExportSysex(const Arguments& args);
int runMakeImage(const Arguments& args);

}  // namespace vexmoor::cli
