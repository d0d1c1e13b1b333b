#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/disk_image/floppy_format.hpp"

// HFE version 1 flux images: MFM bit cells per track and side, decoded to
// the sectors they hold, and made from sectors for a floppy emulator.
namespace vexmoor {

struct HfeSectorImage {
  std::uint32_t cylinders = 0;
  std::uint32_t heads = 0;
  std::uint32_t sectorsPerTrack = 0;
  std::uint32_t bytesPerSector = 0;
  Bytes sectors;                // cylinder by cylinder, head by head, sector 1 first
  std::vector<bool> badSectors;  // one per sector: missing, or a header or data CRC failed
};

// Whether the bytes begin with the HFE version 1 signature.
bool isHfeImage(ByteView bytes);

// The sector image of an HFE file, or nothing when the header does not
// read or no track holds a sector.
std::optional<HfeSectorImage> decodeHfeImage(ByteView bytes);

// The HFE image of a floppy's sectors, in a sector image's order (cylinder
// by cylinder, head by head, sector 1 first): every track MFM-encoded as a
// PC formats it, at the format's data rate, both sides in each track's
// blocks. Refused when the bytes are not the format's size.
Result<Bytes> makeHfeImage(FloppyFormat format, ByteView sectors);

// CRC-16/CCITT (polynomial 0x1021), as floppy controllers compute it over
// the address marks and their data; `crc` carries a running value.
std::uint16_t crc16Ccitt(ByteView bytes, std::uint16_t crc = 0xFFFF);

}  // namespace vexmoor
