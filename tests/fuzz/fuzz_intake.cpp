#include "fuzz_routes.hpp"

namespace vexmoor::fuzz {

void fuzzIntake(const std::string&, ByteView) {}

}  // namespace vexmoor::fuzz
