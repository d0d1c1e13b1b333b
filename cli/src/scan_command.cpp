#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "shown_text.hpp"
#include "json_output.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"

namespace vexmoor::cli {

int runScan(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.recursive);
    std::cout << pretty(jsonObject({{"source", read.source}, {"files", read.filesJson()}})) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli scan: " << shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
