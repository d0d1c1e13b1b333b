#pragma once

#include <cstdint>
#include <span>

// Bytes cross the application interface as spans: the caller keeps them.
namespace vexmoor::app {

using ByteSpan = std::span<const std::uint8_t>;

}  // namespace vexmoor::app
