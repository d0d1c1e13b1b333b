#include "fuzz_routes.hpp"

namespace vexmoor::fuzz {

void fuzzSequences(const std::string&, ByteView) {}

}  // namespace vexmoor::fuzz
