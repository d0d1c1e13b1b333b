#pragma once

#include <optional>
#include <string>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/disk_image/fat_volume.hpp"

// A disk image file of either kind read down to its FAT12 volume.
namespace vexmoor {

enum class ImageFormat { sectorImage, hfe };

struct DiskImage {
  ImageFormat format = ImageFormat::sectorImage;
  Bytes hfeSectors;  // the sectors an HFE image decodes to; empty for a sector image
  FatVolume volume;
};

// The image's volume, or nothing when the bytes hold no FAT12 volume.
std::optional<DiskImage> readDiskImage(ByteView bytes);

// The sector bytes the volume was read from: the file itself, or its
// decoded sectors.
ByteView sectorBytes(const DiskImage& image, ByteView fileBytes);

}  // namespace vexmoor
