/*
 * Runs the tree command: reads the whole source into memory and prints its scanned files as a tree
 * through app::Results. Any std::exception becomes one escaped line on standard error and exit
 * code 2.
 */
#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "json_output.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/results.hpp"

namespace vexmoor::cli {

int runTree(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.recursive);
    printTree(std::cout, app::Results(read.files));
    std::cout << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli tree: " << app::shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
