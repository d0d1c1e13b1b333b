#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vexmoor::host {

// Brotli data decoded; nothing unless it decodes to exactly `size` bytes,
// or where the build has no Brotli decoder (brotli/ or no_brotli/).
std::optional<std::string> brotliDecoded(std::span<const std::uint8_t> packed, std::size_t size);

}  // namespace vexmoor::host
