/*
 * Reads an HFE file by decoding it to sectors and reading FAT12 from them with the decoder's
 * bad-sector flags, and reads any other bytes directly as a sector image. The decoded sectors stay
 * in the DiskImage because the volume was read from them.
 */
#include "vexmoor/disk_image/disk_image.hpp"

#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {

std::optional<DiskImage> readDiskImage(ByteView bytes) {
  DiskImage image;
  if (isHfeImage(bytes)) {
    std::optional<HfeSectorImage> decoded = decodeHfeImage(bytes);
    // A failed HFE decode gives nothing; the bytes are not retried as a sector image.
    if (!decoded) return std::nullopt;
    std::optional<FatVolume> volume = readFatVolume(decoded->sectors, decoded->badSectors);
    if (!volume) return std::nullopt;
    image.format = ImageFormat::hfe;
    image.hfeSectors = std::move(decoded->sectors);
    image.volume = std::move(*volume);
    return image;
  }
  std::optional<FatVolume> volume = readFatVolume(bytes);
  if (!volume) return std::nullopt;
  image.volume = std::move(*volume);
  return image;
}

ByteView sectorBytes(const DiskImage& image, ByteView fileBytes) {
  return image.format == ImageFormat::hfe ? ByteView(image.hfeSectors) : fileBytes;
}

}  // namespace vexmoor
