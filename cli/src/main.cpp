#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "commands.hpp"

namespace {

constexpr const char* kUsage =
    "usage: vexmoor-cli COMMAND ...\n"
    "  scan SOURCE [--no-recursive]         scanned files as JSON\n"
    "  tree SOURCE [--no-recursive]         result tree and categories as JSON\n"
    "  report SOURCE [--json]               disk report (text or JSON)\n"
    "  convert FILE --out DIR               convert one voice bank, Kxx or KSEQ file\n"
    "  backup SOURCE [--out PARENT] [--mode file|file-plus-raw]\n"
    "  export-midi SOURCE [--out PARENT] [--mode file]\n"
    "  export-sysex SOURCE [--out PARENT] [--mode file]\n"
    "SOURCE is a folder, a single file (a disk image) or --mock.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace vexmoor::cli;
  const std::map<std::string, int (*)(const Arguments&)> commands = {
      {"scan", runScan},         {"tree", runTree},     {"convert", runConvert},
      {"report", runReport},     {"backup", runBackup}, {"export-midi", runExportMidi},
      {"export-sysex", runExportSysex}};

  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::cout << kUsage;
    return 0;
  }
  const auto command = commands.find(name);
  if (command == commands.end()) {
    std::cerr << "vexmoor-cli: unknown command \"" << name << "\"\n" << kUsage;
    return 2;
  }
  // A file-size limit then fails the one write that passes it, which the
  // command reports, instead of killing the command halfway through a package.
  std::signal(SIGXFSZ, SIG_IGN);
  const int code = command->second(Arguments(argv + 2, argv + argc));
  // Output that never arrived is a failure, even when the work succeeded:
  // `scan DISK >/dev/full` must not look like a scan.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "vexmoor-cli " << name << ": cannot write standard output: " << std::strerror(errno) << "\n";
    return code == 0 ? 1 : code;
  }
  return code;
}
