#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "vexmoor/app/messages.hpp"
#include "json_output.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"

namespace vexmoor::cli {

int runScan(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.recursive);
    printListing(std::cout, "source", read.source, "files", read.files);
    std::cout << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli scan: " << app::shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
