/*
 * Parses "SOURCE [--no-recursive]" in one pass. It takes "--mock" as a source and rejects repeats,
 * unknown options and a missing source with std::invalid_argument.
 */
#include "source_arguments.hpp"

#include <stdexcept>

namespace vexmoor::cli {

SourceArguments parseSourceArguments(const Arguments& args) {
  SourceArguments parsed;
  bool haveSource = false;
  for (const std::string& arg : args) {
    if (arg == "--no-recursive") {
      // recursive starts true, so finding it already false means the flag came earlier.
      if (!parsed.recursive) throw std::invalid_argument("--no-recursive is given twice");
      parsed.recursive = false;
    } else if (arg != "--mock" && arg.starts_with("--")) {
      throw std::invalid_argument("unknown option " + arg);
    } else if (haveSource) {
      throw std::invalid_argument("more than one SOURCE: " + parsed.source + ", " + arg);
    } else {
      parsed.source = arg;
      haveSource = true;
    }
  }
  if (!haveSource) throw std::invalid_argument("missing SOURCE (a folder, a file or --mock)");
  return parsed;
}

}  // namespace vexmoor::cli
