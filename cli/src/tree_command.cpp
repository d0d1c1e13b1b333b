#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "shown_text.hpp"
#include "json_output.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/results.hpp"

namespace vexmoor::cli {

int runTree(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.recursive);
    const app::Results results(read.filesJson());
    if (!results.error().empty()) throw std::runtime_error(results.error());
    std::cout << pretty(jsonObject({{"roots", results.roots()}, {"categories", results.categories()}})) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli tree: " << shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
