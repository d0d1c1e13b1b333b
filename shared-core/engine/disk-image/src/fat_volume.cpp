/*
 * Reads a FAT12 image into a list of files with their damage, and reads one file's bytes back.
 * readFatVolume finds the layout, walks the directories, falls back to the boot sector's label,
 * then walks each file's sectors without copying to note bad sectors, reader fills and data past
 * the image. readVolumeFile recomputes the layout and walks the same sectors again, this time
 * copying.
 */
#include <algorithm>
#include <string_view>

#include "fat_layout.hpp"

namespace vexmoor {
namespace {

// Flux readers write this text over a sector they could not read.
constexpr std::string_view kBadSectorFills[] = {"-=[BAD SECTOR]=-"};

// A sector counts only when the fill repeats over every byte of it, so text that appears once in a
// file is not flagged; a sector shorter than the fill, empty included, never matches.
bool isBadSectorFill(ByteView sector) {
  for (const std::string_view fill : kBadSectorFills) {
    if (sector.size() < fill.size()) continue;
    bool repeated = true;
    for (std::size_t i = 0; i < sector.size() && repeated; ++i) {
      repeated = sector[i] == static_cast<std::uint8_t>(fill[i % fill.size()]);
    }
    if (repeated) return true;
  }
  return false;
}

// Keeps each kind at most once per file, however many sectors show it.
void note(std::vector<FileDamage>& damage, FileDamage kind) {
  if (std::find(damage.begin(), damage.end(), kind) == damage.end()) damage.push_back(kind);
}

// Walks a file's sectors along its chain, up to its size, reporting what
// it finds in them; copies the bytes when `out` is given.
void walkFileSectors(ByteView image, const fat::Layout& layout, const std::vector<bool>& badSectors,
                     const VolumeFile& file, std::vector<FileDamage>& damage, Bytes* out) {
  // remaining stops the walk at the entry's size, so the last sector is copied only up to the
  // file's end; a chain shorter than the size ends the loop with fewer bytes.
  const std::uint32_t sectorBytes = layout.geometry.bytesPerSector;
  std::uint64_t remaining = file.size;
  for (const std::uint32_t cluster : file.clusters) {
    for (std::uint32_t s = 0; s < layout.geometry.sectorsPerCluster && remaining > 0; ++s) {
      const std::uint64_t sector = layout.firstDataSector + std::uint64_t{cluster - 2} * layout.geometry.sectorsPerCluster + s;
      const std::uint64_t from = sector * sectorBytes;
      const std::uint64_t wanted = std::min<std::uint64_t>(remaining, sectorBytes);
      // At the first sector reaching past the image, the bytes present are copied and the walk
      // ends there.
      if (from + wanted > image.size()) {
        note(damage, FileDamage::beyondImage);
        if (out != nullptr && from < image.size()) {
          out->insert(out->end(), image.begin() + static_cast<std::ptrdiff_t>(from), image.end());
        }
        return;
      }
      // badSectors is indexed by sector number; sectors past its end are never flagged. The fill
      // test that follows looks at the whole sector, not only the file's part.
      if (sector < badSectors.size() && badSectors[sector]) note(damage, FileDamage::badSectors);
      const std::uint64_t sectorEnd = std::min<std::uint64_t>(from + sectorBytes, image.size());
      if (isBadSectorFill(image.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(sectorEnd - from)))) {
        note(damage, FileDamage::badSectorFill);
      }
      if (out != nullptr) {
        out->insert(out->end(), image.begin() + static_cast<std::ptrdiff_t>(from),
                    image.begin() + static_cast<std::ptrdiff_t>(from + wanted));
      }
      remaining -= wanted;
    }
  }
}

}  // namespace

std::optional<FatVolume> readFatVolume(ByteView image, const std::vector<bool>& badSectors) {
  const std::optional<fat::Layout> layout = fat::layoutOf(image);
  if (!layout) return std::nullopt;
  FatVolume volume;
  volume.geometry = layout->geometry;
  fat::readDirectories(image, *layout, volume);
  // fromBootSector means the image passed the 512-byte check, so offsets 38 to 53 exist. A
  // root-folder label wins; the boot field is used only with the 0x29 mark, unprintable bytes
  // become "_", and "NO NAME" counts as no label.
  if (volume.label.empty() && layout->geometry.fromBootSector && image[38] == 0x29) {
    std::string label;
    for (std::size_t i = 43; i < 54; ++i) {
      const std::uint8_t c = image[i];
      label.push_back(c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '_');
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (label != "NO NAME") volume.label = label;
  }
  for (VolumeFile& file : volume.files) walkFileSectors(image, *layout, badSectors, file, file.damage, nullptr);
  return volume;
}

Bytes readVolumeFile(ByteView image, const FatVolume& volume, const VolumeFile& file) {
  const std::optional<fat::Layout> layout = fat::layoutOf(image);
  Bytes bytes;
  // An image whose layout differs in sector count from the one the volume was read with yields no
  // bytes.
  if (!layout || layout->geometry.totalSectors != volume.geometry.totalSectors) return bytes;
  std::vector<FileDamage> ignored;
  // The directory entry's size is the disk's claim, not a promise: never
  // set aside more than the file's clusters can hold.
  const std::uint64_t chainBytes =
      std::uint64_t{file.clusters.size()} * layout->geometry.sectorsPerCluster * layout->geometry.bytesPerSector;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>({file.size, chainBytes, image.size()})));
  // Empty bad-sector map and discarded damage: this walk only copies, readFatVolume having noted
  // the damage.
  walkFileSectors(image, *layout, {}, file, ignored, &bytes);
  return bytes;
}

// A value outside the listed kinds gets an empty string, here and in damageCode.
const char* damageText(FileDamage damage) {
  switch (damage) {
    case FileDamage::chainLoop:
      return "The cluster chain loops back on itself; the file was read up to the loop.";
    case FileDamage::clusterOutOfRange:
      return "The cluster chain points outside the volume; the file was read up to that point.";
    case FileDamage::chainShort:
      return "The cluster chain is shorter than the file's size; the file was read as far as the chain goes.";
    case FileDamage::badSectors:
      return "The file crosses bad sectors (missing, or failing their CRC check); those bytes are not the disk's.";
    case FileDamage::badSectorFill:
      return "The file holds a flux reader's bad-sector fill; those sectors could not be read from the disk.";
    case FileDamage::beyondImage:
      return "Part of the file lies past the end of the image; only the bytes present were read.";
    case FileDamage::recoveryCut:
      return "The deleted file's clusters run into a cluster in use or the end of the volume; it was recovered only up to there.";
  }
  return "";
}

const char* damageCode(FileDamage damage) {
  switch (damage) {
    case FileDamage::chainLoop:
      return "chain-loop";
    case FileDamage::clusterOutOfRange:
      return "cluster-out-of-range";
    case FileDamage::chainShort:
      return "chain-short";
    case FileDamage::badSectors:
      return "bad-sectors";
    case FileDamage::badSectorFill:
      return "bad-sector-fill";
    case FileDamage::beyondImage:
      return "beyond-image";
    case FileDamage::recoveryCut:
      return "recovery-cut";
  }
  return "";
}

}  // namespace vexmoor
