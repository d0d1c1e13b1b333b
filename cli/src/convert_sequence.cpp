#include <iostream>

#include "convert_routes.hpp"

namespace vexmoor::cli {

int convertKxxFile(const std::string&, ByteView, const std::filesystem::path&) {
  std::cerr << "vexmoor-cli: not built yet\n";
  return 2;
}

}  // namespace vexmoor::cli

namespace vexmoor::cli {

int convertKseqFile(const std::string& name, ByteView content, const std::filesystem::path& outDir) {
  return convertKxxFile(name, content, outDir);
}

}  // namespace vexmoor::cli
