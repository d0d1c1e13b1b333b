#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/containers/container_analysis.hpp"

namespace vexmoor {

// The block type a marker string stands for, unknown when none.
BlockType blockTypeForMarker(std::string_view marker);

// From a marker block at `start` to the first marker more than 16 bytes
// further on (or the end of the file), clamped to 16 … 65536 bytes. The
// markers must be sorted by offset.
std::uint64_t estimateBlockLength(const std::vector<ContainerMarker>& sortedMarkers,
                                  std::uint64_t start, std::uint64_t fileSize);

// "{stem}_{type}_offset_{offset:08}.{mid|syx|raw}" for a block of the named
// container.
std::string extractedBlockFileName(std::string_view containerFileName, BlockType type, std::uint64_t offset);

}  // namespace vexmoor
