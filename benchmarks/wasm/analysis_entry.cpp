// The container analysis alone in WebAssembly, the same call the native
// BM_AnalyzeContainer times: no detection, song search or JSON answer, so
// the module's figure compares with the native one like for like.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>

#include "vexmoor/containers/container_analysis.hpp"

// The blocks found, so that the analysis cannot be left out.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t analyzeContainerBlocks(const std::uint8_t* bytes, std::size_t size) {
  return vexmoor::analyzeContainer("BENCH.T01", vexmoor::ByteView(bytes, size)).blocks.size();
}
