#pragma once

// A small HFE version 1 writer for tests: a sector image laid out as IBM
// MFM tracks (gaps, sync marks, sector headers and data with their
// CRC-16), each track's cells stored first bit in bit 0.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor::testing {

struct HfeLayout {
  unsigned cylinders = 80;
  unsigned heads = 2;
  unsigned sectorsPerTrack = 9;
  unsigned bitRateKbps = 250;
  std::set<std::size_t> spoiledData;    // linear sector indices whose data CRC is written wrong
  std::set<std::size_t> missing;        // linear sector indices left off their track
};

namespace hfe_detail {

inline std::uint16_t crc16(const std::vector<std::uint8_t>& bytes, std::uint16_t crc = 0xFFFF) {
  for (const std::uint8_t byte : bytes) {
    crc ^= static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

class CellWriter {
 public:
  void byte(std::uint8_t value) {
    for (int bit = 7; bit >= 0; --bit) {
      const unsigned data = (value >> bit) & 1u;
      cell(previous_ == 0 && data == 0 ? 1 : 0);
      cell(data);
      previous_ = data;
    }
  }
  void bytes(std::uint8_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) byte(value);
  }
  // A1 with its missing clock: the cells 0100010010001001.
  void sync() {
    for (int bit = 15; bit >= 0; --bit) cell((0x4489 >> bit) & 1u);
    previous_ = 1;
  }
  std::vector<std::uint8_t> take(std::size_t length) {
    while (count_ < length * 8) byte(0x4E);
    return cells_;
  }

 private:
  void cell(unsigned value) {
    if (count_ % 8 == 0) cells_.push_back(0);
    if (value) cells_.back() = static_cast<std::uint8_t>(cells_.back() | (1u << (count_ % 8)));
    ++count_;
  }
  std::vector<std::uint8_t> cells_;
  std::size_t count_ = 0;
  unsigned previous_ = 0;
};

}  // namespace hfe_detail

// One side of one track's cells.
inline std::vector<std::uint8_t> mfmTrack(ByteView image, const HfeLayout& layout, unsigned cylinder, unsigned head,
                                          std::size_t perSideBytes) {
  hfe_detail::CellWriter w;
  w.bytes(0x4E, 80);
  for (unsigned r = 1; r <= layout.sectorsPerTrack; ++r) {
    const std::size_t index = (std::size_t{cylinder} * layout.heads + head) * layout.sectorsPerTrack + r - 1;
    if (layout.missing.count(index)) continue;
    std::vector<std::uint8_t> id = {0xA1, 0xA1, 0xA1, 0xFE, static_cast<std::uint8_t>(cylinder),
                                    static_cast<std::uint8_t>(head), static_cast<std::uint8_t>(r), 2};
    const std::uint16_t idCrc = hfe_detail::crc16(id);
    w.bytes(0x00, 12);
    w.sync(), w.sync(), w.sync();
    for (std::size_t i = 3; i < id.size(); ++i) w.byte(id[i]);
    w.byte(static_cast<std::uint8_t>(idCrc >> 8)), w.byte(static_cast<std::uint8_t>(idCrc));
    w.bytes(0x4E, 22);
    std::vector<std::uint8_t> data(4 + 512);
    data[0] = data[1] = data[2] = 0xA1;
    data[3] = 0xFB;
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(index * 512), 512, data.begin() + 4);
    std::uint16_t dataCrc = hfe_detail::crc16(data);
    if (layout.spoiledData.count(index)) dataCrc ^= 0xFFFF;
    w.bytes(0x00, 12);
    w.sync(), w.sync(), w.sync();
    for (std::size_t i = 3; i < data.size(); ++i) w.byte(data[i]);
    w.byte(static_cast<std::uint8_t>(dataCrc >> 8)), w.byte(static_cast<std::uint8_t>(dataCrc));
    w.bytes(0x4E, 54);
  }
  return w.take(perSideBytes);
}

// The HFE file of a sector image of cylinders × heads × sectorsPerTrack
// sectors of 512 bytes.
inline Bytes encodeHfe(ByteView image, const HfeLayout& layout) {
  // 300 rpm: 200 ms of cells per track side, in whole 256-byte halves.
  const std::size_t cellsPerSide = std::size_t{layout.bitRateKbps} * 1000 * 2 / 5;
  const std::size_t perSide = (cellsPerSide / 8 + 255) / 256 * 256;
  const std::size_t trackBlocks = perSide * 2 / 512;
  Bytes file(512, 0xFF);
  const char signature[] = "HXCPICFE";
  std::copy(signature, signature + 8, file.begin());
  file[8] = 0;
  file[9] = static_cast<std::uint8_t>(layout.cylinders);
  file[10] = static_cast<std::uint8_t>(layout.heads);
  file[11] = 0;  // IBM MFM
  file[12] = static_cast<std::uint8_t>(layout.bitRateKbps), file[13] = static_cast<std::uint8_t>(layout.bitRateKbps >> 8);
  file[14] = 300 & 0xFF, file[15] = 300 >> 8;
  file[16] = 7;
  file[17] = 1;
  file[18] = 1, file[19] = 0;  // the track list in block 1
  Bytes list(512, 0xFF);
  for (unsigned c = 0; c < layout.cylinders; ++c) {
    const std::size_t offset = 2 + c * trackBlocks;
    list[c * 4] = static_cast<std::uint8_t>(offset), list[c * 4 + 1] = static_cast<std::uint8_t>(offset >> 8);
    list[c * 4 + 2] = static_cast<std::uint8_t>(perSide * 2), list[c * 4 + 3] = static_cast<std::uint8_t>((perSide * 2) >> 8);
  }
  file.insert(file.end(), list.begin(), list.end());
  for (unsigned c = 0; c < layout.cylinders; ++c) {
    std::vector<std::vector<std::uint8_t>> sides;
    for (unsigned h = 0; h < 2; ++h) {
      sides.push_back(h < layout.heads ? mfmTrack(image, layout, c, h, perSide) : std::vector<std::uint8_t>(perSide, 0xAA));
    }
    for (std::size_t at = 0; at < perSide; at += 256) {
      for (unsigned h = 0; h < 2; ++h) file.insert(file.end(), sides[h].begin() + at, sides[h].begin() + at + 256);
    }
  }
  return file;
}

}  // namespace vexmoor::testing
