/*
 * Runs the scan command, streaming each file to a ScanListing on standard output as it is read,
 * then finishing the listing; errors print one line and return 2.
 */
#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "json_output.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "standard_output.hpp"
#include "vexmoor/app/messages.hpp"

namespace vexmoor::cli {

int runScan(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    // Comes after parsing and before any listing output, since the buffer must be set before
    // stdout is written.
    bufferStandardOutput();
    ScanListing listing(std::cout);
    readSource(parsed.source, parsed.recursive, listing);
    listing.finish();
    std::cout << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli scan: " << app::shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
