#include "brotli_decode.hpp"

namespace vexmoor::host {

// Debian has no Brotli built for mingw-w64, so this build's page is packed
// stored and no Brotli data ever reaches here.
std::optional<std::string> brotliDecoded(std::span<const std::uint8_t>, std::size_t) { return std::nullopt; }

}  // namespace vexmoor::host
