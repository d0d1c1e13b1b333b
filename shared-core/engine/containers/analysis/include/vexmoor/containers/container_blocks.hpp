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

// The names under which the blocks of one container would be extracted,
// "{stem}_{type}_offset_{offset:08}.{mid|syx|raw}": the stem is made from
// the container's name once, however many blocks it holds.
class BlockFileNames {
 public:
  explicit BlockFileNames(std::string_view containerFileName);
  std::string of(BlockType type, std::uint64_t offset) const;

 private:
  std::string stem_;
};

// The name of one block of the named container.
std::string extractedBlockFileName(std::string_view containerFileName, BlockType type, std::uint64_t offset);

}  // namespace vexmoor
