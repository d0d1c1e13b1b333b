#pragma once

#include <ostream>
#include <string>

// Standard output as the commands write it: a write it refuses (a full disk,
// a closed pipe) fails the command with the system's reason.
namespace vexmoor::cli {

// Standard output refused a write; `error` is the system's errno value.
// Not a std::exception: a command's catch of its own failures lets it pass
// to runCommandLine, the one place that reports it.
struct OutputRefused {
  int error = 0;
};

// Throws OutputRefused when `out` has failed, so that a long listing stops
// at the first write that did not arrive.
void requireWritten(std::ostream& out);

// Writes out what std::cout and stdout still hold; throws OutputRefused when
// any of it did not arrive.
void flushStandardOutput();

// Gives stdout a large buffer, so that a listing of many small records goes
// out in few writes. Call before anything is written to it.
void bufferStandardOutput();

// "cannot write standard output: " and the reason.
std::string refusalText(const OutputRefused& refused);

}  // namespace vexmoor::cli
