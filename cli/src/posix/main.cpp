#include <csignal>

#include "command_line.hpp"

int main(int argc, char** argv) {
  // A file-size limit then fails the one write that passes it, which the
  // command reports, instead of killing the command halfway through a package.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that went away (`scan DISK | head`) likewise fails the write,
  // which the command reports, instead of ending it without a word.
  std::signal(SIGPIPE, SIG_IGN);
  return vexmoor::cli::runCommandLine(vexmoor::cli::Arguments(argv + 1, argv + argc));
}
