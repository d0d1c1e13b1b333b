#pragma once

#include <cstdint>
#include <vector>

#include "vexmoor/common/bytes.hpp"

// The sectors on one side of one track, from and to its MFM bit cells.
namespace vexmoor::mfm {

struct TrackSector {
  std::uint8_t cylinder = 0;
  std::uint8_t head = 0;
  std::uint8_t number = 0;  // the R of the sector header, from 1
  Bytes data;
  bool dataIntact = false;  // the data's CRC matched
};

// `cells` holds the bit cells in time order, the first in bit 0 of the
// first byte (HFE's order). A header whose CRC fails is skipped, so its
// sector is missing; a data field whose CRC fails is kept, marked.
std::vector<TrackSector> decodeTrack(const Bytes& cells);

// One side of one track as a PC floppy controller formats it: index mark,
// then sectors 1, 2, ... of `sectorBytes` each from `sectors`, every
// header and data field with its CRC, `gapBetweenSectors` gap bytes after
// each, and gap bytes to the end. `cellBytes` bytes of cells in HFE's
// order; the sectors must fit in them.
struct TrackFormat {
  std::uint8_t cylinder = 0;
  std::uint8_t head = 0;
  std::uint32_t sectorBytes = 512;
  std::uint32_t gapBetweenSectors = 0;
  std::size_t cellBytes = 0;
};
Bytes encodeTrack(const TrackFormat& format, ByteView sectors);

}  // namespace vexmoor::mfm
