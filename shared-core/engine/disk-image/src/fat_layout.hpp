#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vexmoor/disk_image/fat_volume.hpp"

// Where the parts of a FAT12 volume lie, shared by the readers of its
// table, directories and files.
namespace vexmoor::fat {

struct Layout {
  VolumeGeometry geometry;
  std::uint32_t fatStart = 0;        // byte offset of the first table
  std::uint32_t rootStart = 0;       // byte offset of the root directory
  std::uint32_t firstDataSector = 0;
  std::uint32_t clusterCount = 0;    // clusters 2 .. clusterCount + 1 exist
  std::uint32_t clusterBytes() const { return geometry.bytesPerSector * geometry.sectorsPerCluster; }
  std::uint32_t lastCluster() const { return clusterCount + 1; }
};

inline std::uint32_t le16(ByteView bytes, std::size_t at) {
  return at + 2 <= bytes.size() ? static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)) : 0;
}
inline std::uint32_t le32(ByteView bytes, std::size_t at) {
  return at + 4 <= bytes.size() ? le16(bytes, at) | (le16(bytes, at + 2) << 16) : 0;
}

// The layout from a sane boot sector, else from the standard geometry of
// the image's size; nothing when neither gives a FAT12 volume.
std::optional<Layout> layoutOf(ByteView image);

// The table's entry for a cluster (the first copy); 0 when past the image.
std::uint32_t fatEntry(ByteView image, const Layout& layout, std::uint32_t cluster);

constexpr std::uint32_t kEndOfChain = 0xFF8;

// Follows a chain from `first` for at most `wanted` clusters. A chain that
// stops early records why in `damage` (chainShort only when `wanted` was a
// file's need, not a directory's limit).
struct Chain {
  std::vector<std::uint32_t> clusters;
  std::optional<FileDamage> broken;
};
Chain followChain(ByteView image, const Layout& layout, std::uint32_t first, std::uint32_t wanted);

// The byte offset of a cluster's first sector.
inline std::uint64_t clusterOffset(const Layout& layout, std::uint32_t cluster) {
  return (static_cast<std::uint64_t>(layout.firstDataSector) +
          static_cast<std::uint64_t>(cluster - 2) * layout.geometry.sectorsPerCluster) *
         layout.geometry.bytesPerSector;
}

// The volume's files and label, walking the root and every subfolder.
void readDirectories(ByteView image, const Layout& layout, FatVolume& volume);

}  // namespace vexmoor::fat
