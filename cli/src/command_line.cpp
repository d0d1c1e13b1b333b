#include "command_line.hpp"

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "commands.hpp"
#include "help.hpp"
#include "standard_output.hpp"

namespace vexmoor::cli {
namespace {

bool asksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

int refuse(const std::string& why) {
  std::cerr << "vexmoor-cli: " << why << "; \"vexmoor-cli --help\" lists the commands\n";
  return 2;
}

}  // namespace

int runCommandLine(const Arguments& line) {
  const std::map<std::string, int (*)(const Arguments&)> commands = {
      {"scan", runScan},         {"tree", runTree},     {"convert", runConvert},
      {"report", runReport},     {"backup", runBackup}, {"export-midi", runExportMidi},
      {"export-sysex", runExportSysex}, {"make-image", runMakeImage}};

  if (line.empty()) return refuse("missing COMMAND");
  const std::string& name = line.front();
  const Arguments args(line.begin() + 1, line.end());
  if (asksForHelp(name) || name == "help") {
    std::cout << programHelp();
    return 0;
  }
  if (name == "--version") {
    std::cout << versionText();
    return 0;
  }
  const auto command = commands.find(name);
  if (command == commands.end()) return refuse("unknown command \"" + name + "\"");
  if (std::any_of(args.begin(), args.end(), asksForHelp)) {
    std::cout << *commandHelp(name);
    return 0;
  }
  // Output that never arrived is a failure, even when the work succeeded:
  // `scan DISK >/dev/full` must not look like a scan. A refusal that stopped
  // the command midway leaves `code` at 0: it fails with 1.
  int code = 0;
  try {
    code = command->second(args);
    flushStandardOutput();
  } catch (const OutputRefused& refused) {
    std::cerr << "vexmoor-cli " << name << ": " << refusalText(refused) << "\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace vexmoor::cli
