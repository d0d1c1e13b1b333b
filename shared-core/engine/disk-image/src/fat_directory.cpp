#include <algorithm>
#include <set>

#include "dos_names.hpp"
#include "fat_layout.hpp"

namespace vexmoor::fat {
namespace {

constexpr std::size_t kEntrySize = 32;
constexpr std::uint8_t kEndOfDirectory = 0x00;
constexpr std::uint8_t kDeleted = 0xE5;
constexpr std::uint8_t kLongName = 0x0F;
constexpr std::uint8_t kVolumeLabel = 0x08;
constexpr std::uint8_t kSubfolder = 0x10;
// Folders nest no deeper than this: a damaged volume could nest forever.
constexpr int kMaxDepth = 32;

std::optional<DosDateTime> dosDateTime(std::uint32_t date, std::uint32_t time) {
  if (date == 0) return std::nullopt;
  DosDateTime at{static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 0x0F),
                 static_cast<int>(date & 0x1F),        static_cast<int>(time >> 11),
                 static_cast<int>((time >> 5) & 0x3F), static_cast<int>((time & 0x1F) * 2)};
  const bool valid = at.month >= 1 && at.month <= 12 && at.day >= 1 && at.day <= 31 && at.hour < 24 &&
                     at.minute < 60 && at.second < 60;
  return valid ? std::optional<DosDateTime>(at) : std::nullopt;
}

struct Walk {
  ByteView image;
  const Layout& layout;
  FatVolume& volume;
  std::vector<bool> folderClusters;  // clusters already read as a folder: no folder is read twice
  std::set<std::string> paths;
  std::vector<VolumeFile> deleted;  // recovery candidates, given paths once every live file has one
};

// A path not yet given to another file; a damaged folder can repeat a name.
std::string uniquePath(Walk& walk, const std::string& path) {
  std::string candidate = path;
  for (int n = 2; !walk.paths.insert(candidate).second; ++n) candidate = path + " (" + std::to_string(n) + ")";
  return candidate;
}

// The clusters a deleted file's size needs, contiguous from its first,
// for as long as they are free and on the volume: its chain was cleared,
// so contiguity is the only guess left.
void recoverClusters(const Walk& walk, std::uint32_t first, VolumeFile& file) {
  const std::uint32_t clusterBytes = walk.layout.clusterBytes();
  const std::uint64_t wanted = (std::uint64_t{file.size} + clusterBytes - 1) / clusterBytes;
  for (std::uint64_t cluster = first; cluster < first + wanted; ++cluster) {
    if (cluster > walk.layout.lastCluster() || fatEntry(walk.image, walk.layout, static_cast<std::uint32_t>(cluster)) != 0) {
      file.damage.push_back(FileDamage::recoveryCut);
      return;
    }
    file.clusters.push_back(static_cast<std::uint32_t>(cluster));
  }
}

// A deleted file entry worth offering: its first cluster is on the volume
// and free. Deleted folders (and their "." and "..") are not followed, and
// an entry without a first cluster has nothing to recover.
void noteDeleted(Walk& walk, ByteView entry, const std::string& prefix) {
  const std::uint8_t attributes = entry[11];
  if ((attributes & 0x3F) == kLongName || (attributes & (kVolumeLabel | kSubfolder)) != 0) return;
  const std::uint32_t first = le16(entry, 26);
  if (first < 2 || first > walk.layout.lastCluster() || fatEntry(walk.image, walk.layout, first) != 0) return;
  // The 0xE5 mark reads as "_", a byte outside printable ASCII.
  const std::string name = shortName(entry);
  VolumeFile file;
  file.path = prefix + safeComponent(name);
  file.shortName = name;
  file.size = le32(entry, 28);
  file.modified = dosDateTime(le16(entry, 24), le16(entry, 22));
  file.recovered = true;
  recoverClusters(walk, first, file);
  walk.deleted.push_back(std::move(file));
}

struct Subfolder {
  std::string path;
  std::uint32_t firstCluster;
};

// The 32-byte entries of a subfolder, cluster by cluster as far as its
// chain goes; a cluster already read as a folder ends it.
Bytes subfolderEntries(Walk& walk, std::uint32_t first) {
  const Chain chain = followChain(walk.image, walk.layout, first, walk.layout.clusterCount);
  Bytes entries;
  for (const std::uint32_t cluster : chain.clusters) {
    if (walk.folderClusters[cluster]) break;
    walk.folderClusters[cluster] = true;
    const std::uint64_t from = clusterOffset(walk.layout, cluster);
    if (from >= walk.image.size()) break;
    const std::uint64_t to = std::min<std::uint64_t>(from + walk.layout.clusterBytes(), walk.image.size());
    entries.insert(entries.end(), walk.image.begin() + static_cast<std::ptrdiff_t>(from),
                   walk.image.begin() + static_cast<std::ptrdiff_t>(to));
  }
  return entries;
}

void readFolder(Walk& walk, ByteView entries, const std::string& prefix, int depth) {
  LongNameParts longName;
  std::vector<Subfolder> subfolders;
  for (std::size_t at = 0; at + kEntrySize <= entries.size(); at += kEntrySize) {
    const ByteView entry = entries.subspan(at, kEntrySize);
    if (entry[0] == kEndOfDirectory) break;
    const std::uint8_t attributes = entry[11];
    if (entry[0] == kDeleted) {
      longName.clear();
      noteDeleted(walk, entry, prefix);
      continue;
    }
    if ((attributes & 0x3F) == kLongName) {
      longName.add(entry);
      continue;
    }
    const std::optional<std::string> longText = longName.takeFor(entry);
    if ((attributes & kVolumeLabel) != 0) {
      if (depth == 0 && walk.volume.label.empty()) walk.volume.label = shortName(entry);
      continue;
    }
    const std::string name = shortName(entry);
    if (name == "." || name == "..") continue;
    const std::string path = uniquePath(walk, prefix + safeComponent(longText.value_or(name)));
    const std::uint32_t first = le16(entry, 26);
    if ((attributes & kSubfolder) != 0) {
      subfolders.push_back({path, first});
      continue;
    }
    VolumeFile file;
    file.path = path;
    file.shortName = name;
    file.size = le32(entry, 28);
    file.modified = dosDateTime(le16(entry, 24), le16(entry, 22));
    const std::uint32_t clusterBytes = walk.layout.clusterBytes();
    const std::uint32_t wanted = static_cast<std::uint32_t>((std::uint64_t{file.size} + clusterBytes - 1) / clusterBytes);
    Chain chain = followChain(walk.image, walk.layout, first, wanted);
    file.clusters = std::move(chain.clusters);
    if (chain.broken) file.damage.push_back(*chain.broken);
    walk.volume.files.push_back(std::move(file));
  }
  if (depth >= kMaxDepth) return;
  for (const Subfolder& folder : subfolders) {
    const Bytes inner = subfolderEntries(walk, folder.firstCluster);
    readFolder(walk, inner, folder.path + "/", depth + 1);
  }
}

}  // namespace

void readDirectories(ByteView image, const Layout& layout, FatVolume& volume) {
  Walk walk{image, layout, volume, std::vector<bool>(layout.lastCluster() + 1, false), {}, {}};
  const std::uint64_t rootBytes = std::uint64_t{layout.geometry.rootEntries} * kEntrySize;
  const std::uint64_t rootEnd = std::min<std::uint64_t>(layout.rootStart + rootBytes, image.size());
  const ByteView root = layout.rootStart < rootEnd
                            ? image.subspan(layout.rootStart, static_cast<std::size_t>(rootEnd - layout.rootStart))
                            : ByteView{};
  readFolder(walk, root, "", 0);
  // Under their own folder and named after every live file, so that no
  // recovered file can take a live file's path.
  for (VolumeFile& file : walk.deleted) {
    file.path = uniquePath(walk, "_recovered/" + file.path);
    volume.files.push_back(std::move(file));
  }
}

}  // namespace vexmoor::fat
