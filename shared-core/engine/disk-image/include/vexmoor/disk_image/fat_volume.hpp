#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"

// A FAT12 volume read from a sector image: its geometry, label and files.
// Bytes in, records out; damage is reported on the file it touches.
namespace vexmoor {

// How a file's bytes could not all be read intact.
enum class FileDamage {
  chainLoop,          // the cluster chain comes back to a cluster it already used
  clusterOutOfRange,  // the chain names a cluster the volume does not have
  chainShort,         // the chain ends before the file's size is reached
  badSectors,         // a sector of the file is missing or failed its CRC
  badSectorFill,      // a sector holds a flux reader's bad-sector fill text
  beyondImage,        // part of the file lies past the end of the image
  recoveryCut,        // a recovered file's clusters run into one in use, or off the volume
};

struct VolumeGeometry {
  std::uint32_t bytesPerSector = 0;
  std::uint32_t sectorsPerCluster = 0;
  std::uint32_t reservedSectors = 0;
  std::uint32_t fatCount = 0;
  std::uint32_t rootEntries = 0;
  std::uint32_t totalSectors = 0;
  std::uint32_t sectorsPerFat = 0;
  std::uint32_t sectorsPerTrack = 0;
  std::uint32_t heads = 0;
  bool fromBootSector = false;  // false: the standard geometry of the image's size
};

// A directory time stamp as the volume holds it (local time of the writer).
struct DosDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct VolumeFile {
  std::string path;       // "SONGS/My song.T01": long names where present, "/" between folders
  std::string shortName;  // the 8.3 name, "MYSONG~1.T01"
  std::uint32_t size = 0;  // as the directory entry says
  std::optional<DosDateTime> modified;  // absent when the entry holds no date
  std::vector<std::uint32_t> clusters;  // the chain as far as it could be followed
  std::vector<FileDamage> damage;       // each kind at most once, in the order met
  // A deleted entry whose first cluster is free, read from the contiguous
  // clusters its size needs; its path lies under "_recovered/" and its
  // name begins with "_".
  bool recovered = false;
};

struct FatVolume {
  VolumeGeometry geometry;
  std::string label;  // empty when the volume has none
  // Live files in directory order, a folder's files before its subfolders'
  // files; then the recovered files, in the same order.
  std::vector<VolumeFile> files;
};

// The volume in a sector image, or nothing when the bytes hold no FAT12
// volume. `badSectors` flags sectors known to be unreadable (from a flux
// image); it may be shorter than the image.
std::optional<FatVolume> readFatVolume(ByteView image, const std::vector<bool>& badSectors = {});

// A file's bytes as far as they could be read: up to its size along the
// chain that readFatVolume followed, stopping at the end of the image.
Bytes readVolumeFile(ByteView image, const FatVolume& volume, const VolumeFile& file);

// The fixed English sentence naming a kind of damage.
const char* damageText(FileDamage damage);
// Its code in records and text keys: "chain-loop", "cluster-out-of-range", ...
const char* damageCode(FileDamage damage);

}  // namespace vexmoor
