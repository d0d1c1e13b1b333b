#include <iostream>

#include "convert_routes.hpp"

namespace vexmoor::cli {

int convertVoiceBankFile(const std::string&, ByteView, const std::filesystem::path&) {
  std::cerr << "vexmoor-cli: not built yet\n";
  return 2;
}

}  // namespace vexmoor::cli
