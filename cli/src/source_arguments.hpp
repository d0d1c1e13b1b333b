#pragma once

#include <string>

#include "commands.hpp"

namespace vexmoor::cli {

// The arguments of the commands that take only "SOURCE [--no-recursive]".
struct SourceArguments {
  std::string source;  // a path, or "--mock"
  bool recursive = true;
};

// Throws std::invalid_argument with a one-line reason for anything else.
SourceArguments parseSourceArguments(const Arguments& args);

}  // namespace vexmoor::cli
