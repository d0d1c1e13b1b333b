/*
 * Builds an HFE file from a flat sector image. It checks the image's size against the format,
 * writes the header block and a track list with one entry per cylinder, then encodes each side of
 * each cylinder with mfm::encodeTrack. Sectors are taken in cylinder, head order. Each side's
 * cells are interleaved 256 bytes at a time within the cylinder's blocks, which is the layout
 * decodeHfeImage reads back.
 */
#include <algorithm>

#include "mfm_track.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kHalfBlock = 256;
constexpr std::uint16_t kTrackListBlock = 1;
constexpr std::uint16_t kFirstTrackBlock = 2;
constexpr std::uint8_t kMfmEncoding = 0x00;
// The emulator's interface modes for a PC's double and high density drive.
constexpr std::uint8_t kPcDoubleDensity = 0x00;
constexpr std::uint8_t kPcHighDensity = 0x01;

// Stores the value little-endian; the caller must keep at + 1 inside the buffer.
void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

Result<Bytes> makeHfeImage(FloppyFormat format, ByteView sectors) {
  const FloppyFacts& facts = floppyFacts(format);
  const VolumeGeometry& g = facts.geometry;
  if (sectors.size() != facts.imageBytes()) {
    return makeError(ErrorCode::invalidInput, "An HFE image of this disk needs " + std::to_string(facts.imageBytes()) +
                                                  " bytes of sectors, not " + std::to_string(sectors.size()) + ".");
  }
  // One turn of the disk: two cells per data bit.
  const std::size_t cellBytes = std::size_t{facts.dataRateKbps} * 1000 * 60 / facts.rpm * 2 / 8;
  // Both sides share a cylinder's blocks, so 2 * 25000 = 50000 bytes round up to 98 blocks.
  const std::size_t trackBlocks = (2 * cellBytes + kBlock - 1) / kBlock;
  Bytes file((kFirstTrackBlock + facts.cylinders * trackBlocks) * kBlock, 0);

  // The header and track list blocks start as 0xFF, so every byte not set below reads as 0xFF.
  // This includes the track list entries past the last cylinder.
  std::fill(file.begin(), file.begin() + kFirstTrackBlock * kBlock, std::uint8_t{0xFF});
  const char signature[] = "HXCPICFE";
  std::copy(signature, signature + 8, file.begin());
  file[8] = 0;  // version 1
  file[9] = static_cast<std::uint8_t>(facts.cylinders);
  file[10] = static_cast<std::uint8_t>(g.heads);
  file[11] = kMfmEncoding;
  put16(file, 12, facts.dataRateKbps);
  put16(file, 14, facts.rpm);
  file[16] = format == FloppyFormat::highDensity1440k ? kPcHighDensity : kPcDoubleDensity;
  file[17] = 0;
  put16(file, 18, kTrackListBlock);

  const std::size_t trackSectorBytes = std::size_t{g.sectorsPerTrack} * g.bytesPerSector;
  for (std::uint32_t cylinder = 0; cylinder < facts.cylinders; ++cylinder) {
    const std::size_t firstBlock = kFirstTrackBlock + cylinder * trackBlocks;
    put16(file, kTrackListBlock * kBlock + cylinder * 4, static_cast<std::uint32_t>(firstBlock));
    // The length covers both sides' cells even when there is only one head; the reader halves it
    // to get each side.
    put16(file, kTrackListBlock * kBlock + cylinder * 4 + 2, static_cast<std::uint32_t>(2 * cellBytes));
    for (std::uint32_t head = 0; head < g.heads; ++head) {
      // Head h of cylinder c starts after (c * heads + h) tracks' worth of sectors, matching the
      // reader's sector index.
      const ByteView track = sectors.subspan((cylinder * g.heads + head) * trackSectorBytes, trackSectorBytes);
      const Bytes cells = mfm::encodeTrack({static_cast<std::uint8_t>(cylinder), static_cast<std::uint8_t>(head),
                                            g.bytesPerSector, facts.gapBetweenSectors, cellBytes},
                                           track);
      // Each block holds 256 bytes of side 0, then 256 of side 1.
      for (std::size_t done = 0; done < cells.size(); done += kHalfBlock) {
        const std::size_t to = firstBlock * kBlock + (done / kHalfBlock) * kBlock + head * kHalfBlock;
        const std::size_t count = std::min(kHalfBlock, cells.size() - done);
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(done), count,
                    file.begin() + static_cast<std::ptrdiff_t>(to));
      }
    }
  }
  return file;
}

}  // namespace vexmoor
