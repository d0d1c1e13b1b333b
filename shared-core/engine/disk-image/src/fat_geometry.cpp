/*
 * Finds where a FAT12 volume's table, root folder and data lie in a raw image, and reads its
 * cluster table. layoutOf tries the boot sector's parameters first; when they are missing, fail
 * their checks or give no FAT12 layout, it falls back to a known floppy format matched by image
 * size. fatEntry and followChain read the first table copy only, and fatEntry gives 0 for any
 * entry past the image.
 */
#include "fat_layout.hpp"
#include "vexmoor/disk_image/floppy_format.hpp"

namespace vexmoor::fat {
namespace {

// FAT12 ends where FAT16 begins: 4085 clusters.
constexpr std::uint32_t kMaxFat12Clusters = 4084;

bool isPowerOfTwo(std::uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// Needs a whole 512-byte sector so every field offset read below stays inside the image.
std::optional<VolumeGeometry> bootSectorGeometry(ByteView image) {
  if (image.size() < 512) return std::nullopt;
  VolumeGeometry g;
  g.bytesPerSector = le16(image, 11);
  g.sectorsPerCluster = image[13];
  g.reservedSectors = le16(image, 14);
  g.fatCount = image[16];
  g.rootEntries = le16(image, 17);
  // A zero 16-bit count means the count is in the 32-bit field at offset 32.
  g.totalSectors = le16(image, 19) != 0 ? le16(image, 19) : le32(image, 32);
  g.sectorsPerFat = le16(image, 22);
  g.sectorsPerTrack = le16(image, 24);
  g.heads = le16(image, 26);
  g.fromBootSector = true;
  const std::uint8_t media = image[21];
  const bool sane = g.bytesPerSector >= 128 && g.bytesPerSector <= 4096 && isPowerOfTwo(g.bytesPerSector) &&
                    isPowerOfTwo(g.sectorsPerCluster) && g.sectorsPerCluster <= 128 && g.reservedSectors >= 1 &&
                    (g.fatCount == 1 || g.fatCount == 2) && g.rootEntries >= 1 && g.totalSectors >= 1 &&
                    g.sectorsPerFat >= 1 && (media >= 0xF8 || media == 0xF0);
  if (!sane) return std::nullopt;
  return g;
}

// The two floppy formats these instruments write, known by the image size
// alone when the boot sector carries no parameter block.
std::optional<VolumeGeometry> standardGeometry(ByteView image) {
  for (const FloppyFormat format : kFloppyFormats) {
    const FloppyFacts& facts = floppyFacts(format);
    if (image.size() != facts.imageBytes()) continue;
    // The table must begin with a media byte and two bytes of ones, or
    // random bytes of the right size would pass for a volume.
    const std::size_t fat = 512;
    if (image[fat] >= 0xF0 && image[fat + 1] == 0xFF && image[fat + 2] == 0xFF) return facts.geometry;
  }
  return std::nullopt;
}

// For the 720 KB geometry: 112 root entries × 32 bytes = 7 sectors, first data sector 1 + 2 × 3 +
// 7 = 14, clusters (1440 − 14) / 2 = 713.
std::optional<Layout> layoutFrom(const VolumeGeometry& g) {
  Layout layout;
  layout.geometry = g;
  const std::uint64_t rootSectors = (static_cast<std::uint64_t>(g.rootEntries) * 32 + g.bytesPerSector - 1) /
                                    g.bytesPerSector;
  const std::uint64_t firstData =
      g.reservedSectors + static_cast<std::uint64_t>(g.fatCount) * g.sectorsPerFat + rootSectors;
  if (firstData >= g.totalSectors) return std::nullopt;
  const std::uint64_t clusters = (g.totalSectors - firstData) / g.sectorsPerCluster;
  // The table check that follows doubles both sides to avoid fractions: each 12-bit entry takes
  // 1.5 bytes, so clusters + 2 entries need (clusters + 2) × 3 / 2 bytes; for 720 KB, 3 × 512 × 2
  // = 3072 ≥ 715 × 3 = 2145.
  if (clusters < 1 || clusters > kMaxFat12Clusters) return std::nullopt;
  // The table must hold an entry for every cluster.
  if (static_cast<std::uint64_t>(g.sectorsPerFat) * g.bytesPerSector * 2 < (clusters + 2) * 3) return std::nullopt;
  layout.fatStart = g.reservedSectors * g.bytesPerSector;
  layout.rootStart = static_cast<std::uint32_t>((g.reservedSectors + g.fatCount * g.sectorsPerFat) * g.bytesPerSector);
  layout.firstDataSector = static_cast<std::uint32_t>(firstData);
  layout.clusterCount = static_cast<std::uint32_t>(clusters);
  return layout;
}

}  // namespace

std::optional<Layout> layoutOf(ByteView image) {
  if (const auto boot = bootSectorGeometry(image)) {
    if (auto layout = layoutFrom(*boot)) return layout;
  }
  if (const auto standard = standardGeometry(image)) return layoutFrom(*standard);
  return std::nullopt;
}

// Entries are 12 bits, two packed into three bytes: cluster 2 starts at table byte 3 and takes the
// low 12 bits of the word there, cluster 3 starts at byte 4 and takes its high 12 bits.
std::uint32_t fatEntry(ByteView image, const Layout& layout, std::uint32_t cluster) {
  const std::size_t at = layout.fatStart + static_cast<std::size_t>(cluster) * 3 / 2;
  if (at + 2 > image.size()) return 0;
  const std::uint32_t pair = le16(image, at);
  return (cluster & 1) != 0 ? pair >> 4 : pair & 0xFFF;
}

// The used map is fresh per call, so only loops within this chain are caught. End-of-chain values
// are tested before the range test because they also exceed lastCluster; a 0 or 1 met mid-chain
// reports clusterOutOfRange. With wanted 0 the chain is empty and unbroken.
Chain followChain(ByteView image, const Layout& layout, std::uint32_t first, std::uint32_t wanted) {
  Chain chain;
  std::vector<bool> used(layout.lastCluster() + 1, false);
  std::uint32_t cluster = first;
  while (chain.clusters.size() < wanted) {
    if (cluster >= kEndOfChain) {
      chain.broken = FileDamage::chainShort;
      break;
    }
    if (cluster < 2 || cluster > layout.lastCluster()) {
      chain.broken = FileDamage::clusterOutOfRange;
      break;
    }
    if (used[cluster]) {
      chain.broken = FileDamage::chainLoop;
      break;
    }
    used[cluster] = true;
    chain.clusters.push_back(cluster);
    cluster = fatEntry(image, layout, cluster);
  }
  return chain;
}

}  // namespace vexmoor::fat
