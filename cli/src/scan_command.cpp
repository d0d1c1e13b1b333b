#include <iostream>

#include "commands.hpp"

namespace vexmoor::cli {

int runScan(const Arguments&) {
  std::cerr << "vexmoor-cli: not built yet\n";
  return 2;
}

}  // namespace vexmoor::cli
