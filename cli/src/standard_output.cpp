/*
 * Turns failed writes to standard output into OutputRefused carrying errno, and gives stdout a
 * full 1 MiB buffer. Flushing empties the C++ stream first, then the C stream beneath it, checking
 * both.
 */
#include "standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vexmoor::cli {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

}  // namespace

void requireWritten(std::ostream& out) {
  // errno still holds the failed write's reason: nothing ran since.
  if (!out) throw OutputRefused{errno};
}

void flushStandardOutput() {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) throw OutputRefused{errno};
}

void bufferStandardOutput() { std::setvbuf(stdout, nullptr, _IOFBF, kBufferSize); }

std::string refusalText(const OutputRefused& refused) {
  return std::string("cannot write standard output: ") + std::strerror(refused.error);
}

}  // namespace vexmoor::cli
