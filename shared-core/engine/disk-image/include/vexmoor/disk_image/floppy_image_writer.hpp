#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/disk_image/fat_volume.hpp"
#include "vexmoor/disk_image/floppy_format.hpp"

// A FAT12 floppy volume made from files, for an instrument or a floppy
// emulator: every file in the root folder under an 8.3 name.
namespace vexmoor {

struct FloppyFile {
  std::string name;  // the file's name in its source, any characters
  ByteView bytes;
  // Local time, as the directory holds it; kept within 1980 ... 2107 and
  // to the two seconds below.
  DosDateTime modified;
};

// Where a file went.
struct PlacedFile {
  std::string name;       // as given
  std::string shortName;  // on the volume: "SONG.T01", "MYSONG~1.T01"
  std::uint32_t size = 0;
  std::size_t index = 0;  // in the files given
};

struct FloppyImage {
  FloppyFormat format = FloppyFormat::doubleDensity720k;
  std::string label;              // as written; empty when the volume has none
  Bytes sectors;                  // the whole volume, sector by sector
  std::vector<PlacedFile> files;  // in directory order: by short name
};

// A file as the room check sees it, before its bytes are read.
struct FloppyFileSize {
  std::string name;
  std::uint64_t size = 0;
};

// Why files of these sizes would not go on the volume (the refusal
// makeFloppyImage gives), or nothing when they fit: a front end asks before
// it reads a large selection.
std::optional<Error> floppyRefusal(FloppyFormat format, std::span<const FloppyFileSize> files,
                                   const std::string& label);

// The volume holding the files, each contiguous, with the label (upper
// case, at most 11 characters). Short names are given in the order of the
// files' names, so the same files always make the same volume. Refused,
// with the bytes needed and the capacity, when the files do not fit, and
// when the root folder has too few entries for them.
Result<FloppyImage> makeFloppyImage(FloppyFormat format, const std::vector<FloppyFile>& files,
                                    const std::string& label);

}  // namespace vexmoor
