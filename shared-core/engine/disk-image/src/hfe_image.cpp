/*
 * Reads an HFE file's header and track list, splits each track's interleaved blocks into one cell
 * stream per side, decodes each with mfm::decodeTrack, and lays the sectors into one flat buffer
 * ordered track, side, sector. The geometry comes from intact sectors only: the highest sector
 * number sets sectors per track, and the first intact sector's size sets bytes per sector. A slot
 * that never gets an intact copy stays set in badSectors.
 */
#include <algorithm>
#include <cstring>

#include "mfm_track.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kHalfBlock = 256;
constexpr char kSignature[] = "HXCPICFE";

// A little-endian 16-bit read that gives 0 instead of reading past the end; bytes 34 12 give
// 0x1234.
std::uint32_t le16(ByteView bytes, std::size_t at) {
  return at + 2 <= bytes.size() ? static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)) : 0;
}

// One side's bit cells: a track's blocks hold 256 bytes of side 0, then
// 256 of side 1.
Bytes sideCells(ByteView file, std::size_t offset, std::size_t length, unsigned side) {
  Bytes cells;
  // The track length counts both sides, so each side owns half of it. Side 1's second chunk, for
  // example, starts at offset + 512 + 256.
  const std::size_t perSide = length / 2;
  cells.reserve(perSide);
  for (std::size_t done = 0; done < perSide; done += kHalfBlock) {
    const std::size_t from = offset + (done / kHalfBlock) * kBlock + side * kHalfBlock;
    const std::size_t count = std::min(kHalfBlock, perSide - done);
    // A track that runs past the end of the file gives a shorter cell stream, not an error.
    if (from >= file.size()) break;
    const std::size_t available = std::min(count, file.size() - from);
    cells.insert(cells.end(), file.begin() + static_cast<std::ptrdiff_t>(from),
                 file.begin() + static_cast<std::ptrdiff_t>(from + available));
  }
  return cells;
}

struct Found {
  unsigned track;
  unsigned side;
  mfm::TrackSector sector;
};

}  // namespace

bool isHfeImage(ByteView bytes) {
  return bytes.size() >= kBlock && std::memcmp(bytes.data(), kSignature, 8) == 0 && bytes[8] == 0;
}

std::optional<HfeSectorImage> decodeHfeImage(ByteView file) {
  if (!isHfeImage(file)) return std::nullopt;
  const unsigned tracks = file[9];
  const unsigned sides = file[10];
  if (tracks == 0 || sides == 0 || sides > 2) return std::nullopt;
  // The word at byte 18 is the track list's block number. Each 4-byte entry holds the track's
  // first block and its length in bytes.
  const std::size_t trackList = le16(file, 18) * kBlock;

  std::vector<Found> found;
  for (unsigned track = 0; track < tracks; ++track) {
    const std::size_t entry = trackList + track * 4;
    if (entry + 4 > file.size()) break;
    const std::size_t offset = le16(file, entry) * kBlock;
    const std::size_t length = le16(file, entry + 2);
    for (unsigned side = 0; side < sides; ++side) {
      for (mfm::TrackSector& sector : mfm::decodeTrack(sideCells(file, offset, length, side))) {
        found.push_back({track, side, std::move(sector)});
      }
    }
  }

  HfeSectorImage image;
  image.cylinders = tracks;
  image.heads = sides;
  for (const Found& f : found) {
    if (!f.sector.dataIntact) continue;
    image.sectorsPerTrack = std::max<std::uint32_t>(image.sectorsPerTrack, f.sector.number);
    if (image.bytesPerSector == 0) image.bytesPerSector = static_cast<std::uint32_t>(f.sector.data.size());
  }
  if (image.sectorsPerTrack == 0) return std::nullopt;

  const std::size_t count = std::size_t{tracks} * sides * image.sectorsPerTrack;
  image.sectors.assign(count * image.bytesPerSector, 0);
  image.badSectors.assign(count, true);
  for (const Found& f : found) {
    if (f.sector.number == 0 || f.sector.data.size() != image.bytesPerSector) continue;
    // The track comes from the entry's position in the track list, not from the header's cylinder
    // byte. For example, track 2, side 1 of 2 sides, sector 3 of 9 gives (2*2+1)*9+2 = 47.
    const std::size_t index = (std::size_t{f.track} * sides + f.side) * image.sectorsPerTrack + f.sector.number - 1;
    // An intact copy wins over a damaged one; a damaged copy still gives
    // its bytes while nothing better was found.
    if (!f.sector.dataIntact && !image.badSectors[index]) continue;
    std::copy(f.sector.data.begin(), f.sector.data.end(),
              image.sectors.begin() + static_cast<std::ptrdiff_t>(index * image.bytesPerSector));
    // An intact copy is never skipped, so among several intact copies the last one read stays.
    if (f.sector.dataIntact) image.badSectors[index] = false;
  }
  return image;
}

}  // namespace vexmoor
