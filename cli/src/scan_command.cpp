#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/common/json_text.hpp"

namespace vexmoor::cli {

int runScan(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.options);
    Json files = Json::array();
    for (const ScannedFile& file : read.files) files.push_back(toJson(file));
    const Json output = {{"source", toJson(read.source)}, {"files", files}};
    std::cout << jsonText(output, 2) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli scan: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
