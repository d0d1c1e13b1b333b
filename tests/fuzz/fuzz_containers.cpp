/*
 * An empty fuzzContainers route that ignores both arguments and runs nothing.
 */
#include "fuzz_routes.hpp"

namespace vexmoor::fuzz {

void fuzzContainers(const std::string&, ByteView) {}

}  // namespace vexmoor::fuzz
