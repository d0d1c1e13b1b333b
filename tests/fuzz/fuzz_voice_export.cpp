#include "fuzz_routes.hpp"

namespace vexmoor::fuzz {

void fuzzVoiceExport(const std::string&, ByteView) {}

}  // namespace vexmoor::fuzz
