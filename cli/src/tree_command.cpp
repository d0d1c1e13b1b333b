#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"

namespace vexmoor::cli {

int runTree(const Arguments& args) {
  try {
    const SourceArguments parsed = parseSourceArguments(args);
    const SourceRead read = readSource(parsed.source, parsed.options);
    const std::vector<ResultNode> roots = buildResultTree(read.files);
    Json rootsJson = Json::array();
    for (const ResultNode& node : roots) rootsJson.push_back(toJson(node));
    Json categories = Json::array();
    for (const CategoryItem& item : categoryItems(roots)) categories.push_back(toJson(item));
    const Json output = {{"roots", rootsJson}, {"categories", categories}};
    std::cout << jsonText(output, 2) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli tree: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
