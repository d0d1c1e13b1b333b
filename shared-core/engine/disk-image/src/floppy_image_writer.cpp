/*
 * Builds a FAT12 floppy image of a fixed format from files and an optional label. makeFloppyImage
 * first asks refusalFor whether everything fits, then gives each file a short name, writes the
 * boot sector, the first two table entries, the label entry, then each file's entry, chain and
 * bytes, and finally copies the table. Files lie one after another from cluster 2 in short-name
 * order, each in contiguous clusters.
 */
#include "vexmoor/disk_image/floppy_image_writer.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

#include "dos_short_names.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kEntrySize = 32;
constexpr std::uint8_t kArchive = 0x20;
constexpr std::uint8_t kVolumeLabel = 0x08;
// The value written; the reader accepts anything from 0xFF8 up as the end of a chain.
constexpr std::uint32_t kEndOfChain = 0xFFF;

const char* diskName(FloppyFormat format) {
  return format == FloppyFormat::highDensity1440k ? "1.44 MB" : "720 KB";
}

void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, value & 0xFFFF);
  put16(bytes, at + 2, value >> 16);
}

void putText(Bytes& bytes, std::size_t at, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

// A directory time stamp: date and time words, within what they can hold.
struct DosStamp {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  // Compares date before time, which is chronological since the date word holds the larger units.
  auto operator<=>(const DosStamp&) const = default;
};

// Years outside what the 7-bit year field holds map to its first or last stamp; other fields are
// clamped. Seconds are stored halved, so 59 reads back as 58. Example: year offset 21, month 3,
// day 4 gives 21 << 9 | 3 << 5 | 4 = 10852; 10:20:31 gives 10 << 11 | 20 << 5 | 15 = 21135.
DosStamp stampOf(const DosDateTime& at) {
  if (at.year < 1980) return {(1 << 5) | 1, 0};
  if (at.year > 2107) return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31), (23 << 11) | (59 << 5) | 29};
  const auto clamp = [](int value, int low, int high) { return static_cast<unsigned>(std::clamp(value, low, high)); };
  const unsigned date =
      (static_cast<unsigned>(at.year - 1980) << 9) | (clamp(at.month, 1, 12) << 5) | clamp(at.day, 1, 31);
  const unsigned time = (clamp(at.hour, 0, 23) << 11) | (clamp(at.minute, 0, 59) << 5) | (clamp(at.second, 0, 59) / 2);
  return {static_cast<std::uint16_t>(date), static_cast<std::uint16_t>(time)};
}

struct Layout {
  std::uint32_t fatStart = 0;
  std::uint32_t rootStart = 0;
  std::uint32_t dataStart = 0;
  std::uint32_t clusterBytes = 0;
  std::uint32_t clusterCount = 0;
};

// Unchecked, as it is only given floppyFacts geometries. For 1.44 MB: 14 root sectors, data from
// sector 1 + 2 × 9 + 14 = 33 (byte 16896), 2847 clusters.
Layout layoutOf(const VolumeGeometry& g) {
  Layout layout;
  const std::uint32_t rootSectors = (g.rootEntries * kEntrySize + g.bytesPerSector - 1) / g.bytesPerSector;
  const std::uint32_t dataSector = g.reservedSectors + g.fatCount * g.sectorsPerFat + rootSectors;
  layout.fatStart = g.reservedSectors * g.bytesPerSector;
  layout.rootStart = (g.reservedSectors + g.fatCount * g.sectorsPerFat) * g.bytesPerSector;
  layout.dataStart = dataSector * g.bytesPerSector;
  layout.clusterBytes = g.sectorsPerCluster * g.bytesPerSector;
  layout.clusterCount = (g.totalSectors - dataSector) / g.sectorsPerCluster;
  return layout;
}

// Fields go at the offsets bootSectorGeometry reads, so the reader's boot-sector path finds this
// geometry; an empty label is written as "NO NAME", which readFatVolume treats as none.
void writeBootSector(Bytes& image, const FloppyFacts& facts, const std::string& label, std::uint32_t serial) {
  const VolumeGeometry& g = facts.geometry;
  const std::uint8_t jump[] = {0xEB, 0x3C, 0x90};
  std::copy(std::begin(jump), std::end(jump), image.begin());
  putText(image, 3, "MSDOS5.0", 8);
  put16(image, 11, g.bytesPerSector);
  image[13] = static_cast<std::uint8_t>(g.sectorsPerCluster);
  put16(image, 14, g.reservedSectors);
  image[16] = static_cast<std::uint8_t>(g.fatCount);
  put16(image, 17, g.rootEntries);
  put16(image, 19, g.totalSectors);
  image[21] = facts.media;
  put16(image, 22, g.sectorsPerFat);
  put16(image, 24, g.sectorsPerTrack);
  put16(image, 26, g.heads);
  image[38] = 0x29;  // the extended fields below are present
  put32(image, 39, serial);
  putText(image, 43, label.empty() ? "NO NAME" : label, 11);
  putText(image, 54, "FAT12", 8);
  // Not a system disk: a start from it halts.
  const std::uint8_t halt[] = {0xFA, 0xF4, 0xEB, 0xFD};
  std::copy(std::begin(halt), std::end(halt), image.begin() + 62);
  image[510] = 0x55;
  image[511] = 0xAA;
}

// Writes 12 bits without disturbing the neighbouring entry's nibble: an even cluster fills byte at
// and the low nibble of at + 1, an odd one the high nibble of at and all of at + 1; cluster 3
// shares byte 4 with cluster 2.
void setFatEntry(Bytes& image, std::size_t fatStart, std::uint32_t cluster, std::uint32_t value) {
  const std::size_t at = fatStart + cluster * 3 / 2;
  if ((cluster & 1) != 0) {
    image[at] = static_cast<std::uint8_t>((image[at] & 0x0F) | ((value << 4) & 0xF0));
    image[at + 1] = static_cast<std::uint8_t>(value >> 4);
  } else {
    image[at] = static_cast<std::uint8_t>(value);
    image[at + 1] = static_cast<std::uint8_t>((image[at + 1] & 0xF0) | ((value >> 8) & 0x0F));
  }
}

// All three dates take the one stamp; bytes 12, 13, 20 and 21 keep the image's zeros.
void writeEntry(Bytes& image, std::size_t at, const std::array<std::uint8_t, 11>& name, std::uint8_t attributes,
                DosStamp stamp, std::uint32_t firstCluster, std::uint32_t size) {
  std::copy(name.begin(), name.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  image[at + 11] = attributes;
  put16(image, at + 14, stamp.time);  // created
  put16(image, at + 16, stamp.date);
  put16(image, at + 18, stamp.date);  // last read
  put16(image, at + 22, stamp.time);  // written
  put16(image, at + 24, stamp.date);
  put16(image, at + 26, firstCluster);
  put32(image, at + 28, size);
}

std::uint64_t clustersFor(std::uint64_t size, std::uint32_t clusterBytes) {
  return (size + clusterBytes - 1) / clusterBytes;
}

// Why the files cannot go on the disk, or nothing when they can.
std::optional<Error> refusalFor(FloppyFormat format, std::span<const FloppyFileSize> files, bool labelled,
                                const Layout& layout, const VolumeGeometry& g) {
  // Reports only the first failure, in this order: one file larger than the data area, the
  // rounded-up cluster total, root entries plus one for a label. On 720 KB (713 clusters of 1024
  // bytes) two 400000-byte files each fit alone but need 391 clusters each, 782 in all, so the
  // second test refuses.
  const std::uint64_t capacity = std::uint64_t{layout.clusterCount} * layout.clusterBytes;
  for (const FloppyFileSize& file : files) {
    if (file.size <= capacity) continue;
    return makeError(ErrorCode::refused, "\"" + file.name + "\" is " + std::to_string(file.size) +
                                             " bytes, more than a whole " + diskName(format) + " disk holds (" +
                                             std::to_string(capacity) + " bytes).");
  }
  std::uint64_t clusters = 0;
  for (const FloppyFileSize& file : files) clusters += clustersFor(file.size, layout.clusterBytes);
  if (clusters > layout.clusterCount) {
    return makeError(ErrorCode::refused, "The files need " + std::to_string(clusters * layout.clusterBytes) +
                                             " bytes on the disk (" + std::to_string(clusters) + " clusters of " +
                                             std::to_string(layout.clusterBytes) + " bytes); a " + diskName(format) +
                                             " disk holds " + std::to_string(capacity) + " bytes.");
  }
  const std::size_t entries = files.size() + (labelled ? 1 : 0);
  if (entries > g.rootEntries) {
    return makeError(ErrorCode::refused, std::to_string(files.size()) + " files" + (labelled ? " and the label" : "") +
                                             " need " + std::to_string(entries) + " entries in the root folder; a " +
                                             diskName(format) + " disk's root folder holds " +
                                             std::to_string(g.rootEntries) + ".");
  }
  return std::nullopt;
}

struct Entry {
  std::size_t file;  // index in the files given
  std::string shortName;
};

// Short names given in the order of the files' names, so that the same
// files get the same names in any order; the entries in the order of the
// short names.
std::vector<Entry> directoryOf(const std::vector<FloppyFile>& files) {
  // Indices are sorted rather than files so each entry points back to its file; stable_sort keeps
  // equal names in input order, and distinct short names leave the final sort without ties.
  std::vector<std::size_t> byName(files.size());
  std::iota(byName.begin(), byName.end(), std::size_t{0});
  std::stable_sort(byName.begin(), byName.end(),
                   [&](std::size_t a, std::size_t b) { return files[a].name < files[b].name; });
  std::vector<std::string> names;
  for (const std::size_t i : byName) names.push_back(files[i].name);
  const std::vector<std::string> shortNames = fat::shortNamesFor(names);
  std::vector<Entry> entries;
  for (std::size_t k = 0; k < byName.size(); ++k) entries.push_back({byName[k], shortNames[k]});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.shortName < b.shortName; });
  return entries;
}

}  // namespace

// The label costs a root entry only when volumeLabelOf leaves it non-empty, the same test that
// decides whether makeFloppyImage writes it.
std::optional<Error> floppyRefusal(FloppyFormat format, std::span<const FloppyFileSize> files,
                                   const std::string& label) {
  const VolumeGeometry& g = floppyFacts(format).geometry;
  return refusalFor(format, files, !fat::volumeLabelOf(label).empty(), layoutOf(g), g);
}

Result<FloppyImage> makeFloppyImage(FloppyFormat format, const std::vector<FloppyFile>& files,
                                    const std::string& label) {
  const FloppyFacts& facts = floppyFacts(format);
  FloppyImage made;
  made.format = format;
  made.label = fat::volumeLabelOf(label);
  std::vector<FloppyFileSize> sizes;
  for (const FloppyFile& file : files) sizes.push_back({file.name, file.bytes.size()});
  // Refusing before writing keeps every cluster copy and directory entry below inside the image,
  // and each size within 32 bits.
  if (auto refusal = floppyRefusal(format, sizes, label)) return std::move(*refusal);
  const VolumeGeometry& g = facts.geometry;
  const Layout layout = layoutOf(g);

  const std::vector<Entry> entries = directoryOf(files);
  DosStamp newest = stampOf(DosDateTime{});
  for (const FloppyFile& file : files) newest = std::max(newest, stampOf(file.modified));

  made.sectors.assign(facts.imageBytes(), 0);
  Bytes& image = made.sectors;
  // The serial number from the newest time stamp, as DOS made it from the
  // time of formatting: the same files make the same volume.
  writeBootSector(image, facts, made.label, std::uint32_t{newest.date} << 16 | newest.time);
  // Entry 0 holds the media byte in its low 8 bits (0xFF9 for 720 KB), entry 1 an end mark.
  setFatEntry(image, layout.fatStart, 0, 0xF00 | facts.media);
  setFatEntry(image, layout.fatStart, 1, kEndOfChain);

  std::size_t entry = layout.rootStart;
  if (!made.label.empty()) {
    writeEntry(image, entry, fat::labelEntryName(made.label), kVolumeLabel, newest, 0, 0);
    entry += kEntrySize;
  }
  std::uint32_t nextCluster = 2;
  for (const Entry& e : entries) {
    const FloppyFile& file = files[e.file];
    const auto size = static_cast<std::uint32_t>(file.bytes.size());
    const auto clusters = static_cast<std::uint32_t>(clustersFor(size, layout.clusterBytes));
    // An empty file gets first cluster 0, no chain, and nextCluster stays put. With 1024-byte
    // clusters a 2500-byte file starting at 2 chains 2 → 3 → 4 → end.
    const std::uint32_t first = clusters == 0 ? 0 : nextCluster;
    for (std::uint32_t c = 0; c < clusters; ++c) {
      setFatEntry(image, layout.fatStart, first + c, c + 1 == clusters ? kEndOfChain : first + c + 1);
    }
    if (size > 0) {
      // Cluster n's data starts at dataStart + (n − 2) × clusterBytes; the last cluster's unused
      // tail stays zero.
      const std::size_t at = layout.dataStart + std::size_t{first - 2} * layout.clusterBytes;
      std::copy(file.bytes.begin(), file.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
    writeEntry(image, entry, fat::entryName(e.shortName), kArchive, stampOf(file.modified), first, size);
    entry += kEntrySize;
    nextCluster += clusters;
    made.files.push_back({file.name, e.shortName, size, e.file});
  }
  // The second table is a copy of the first.
  const std::size_t fatBytes = std::size_t{g.sectorsPerFat} * g.bytesPerSector;
  // Done after every chain is written; for 720 KB the single copy of 1536 bytes goes from byte 512
  // to byte 2048.
  for (std::uint32_t copy = 1; copy < g.fatCount; ++copy) {
    std::copy_n(image.begin() + layout.fatStart, fatBytes,
                image.begin() + static_cast<std::ptrdiff_t>(layout.fatStart + copy * fatBytes));
  }
  return made;
}

}  // namespace vexmoor
