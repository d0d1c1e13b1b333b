#pragma once

#include "commands.hpp"

namespace vexmoor::cli {

// Runs one command line: the arguments after the program's name, as UTF-8.
// Answers the exit code.
int runCommandLine(const Arguments& line);

}  // namespace vexmoor::cli
