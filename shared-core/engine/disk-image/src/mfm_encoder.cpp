#include "mfm_track.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor::mfm {
namespace {

// The marks written with one clock bit missing, as cells: A1 before every
// field, C2 before the index mark.
constexpr std::uint16_t kSyncA1 = 0x4489;
constexpr std::uint16_t kSyncC2 = 0x5224;
constexpr std::uint8_t kIndexMark = 0xFC;
constexpr std::uint8_t kIdMark = 0xFE;
constexpr std::uint8_t kDataMark = 0xFB;
constexpr std::uint8_t kGap = 0x4E;

constexpr std::size_t kGapBeforeIndex = 80;
constexpr std::size_t kGapAfterIndex = 50;
constexpr std::size_t kGapAfterHeader = 22;
constexpr std::size_t kSyncZeros = 12;

// Cells in time order, the first in bit 0 of the first byte. Each data bit
// follows a clock cell that is set only between two zero bits.
class CellWriter {
 public:
  explicit CellWriter(std::size_t cellBytes) : cells_(cellBytes, 0) {}

  bool full() const { return next_ + 16 > cells_.size() * 8; }

  void byte(std::uint8_t value) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool data = ((value >> bit) & 1) != 0;
      cell(!lastData_ && !data);
      cell(data);
      lastData_ = data;
    }
  }
  void bytes(std::uint8_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) byte(value);
  }
  void bytes(ByteView values) {
    for (const std::uint8_t value : values) byte(value);
  }
  // A mark with its missing clock: 16 cells as they are.
  void sync(std::uint16_t word) {
    for (int i = 15; i >= 0; --i) cell(((word >> i) & 1) != 0);
    lastData_ = (word & 1) != 0;
  }

  Bytes take() { return std::move(cells_); }

 private:
  void cell(bool set) {
    if (next_ < cells_.size() * 8 && set) cells_[next_ >> 3] |= static_cast<std::uint8_t>(1u << (next_ & 7));
    ++next_;
  }

  Bytes cells_;
  std::size_t next_ = 0;
  bool lastData_ = false;
};

// A field's mark and body, then its CRC over the three A1 bytes, the mark
// and the body, high byte first.
void writeField(CellWriter& out, std::uint8_t mark, ByteView body) {
  out.bytes(0x00, kSyncZeros);
  for (int i = 0; i < 3; ++i) out.sync(kSyncA1);
  out.byte(mark);
  out.bytes(body);
  const std::uint8_t head[] = {0xA1, 0xA1, 0xA1, mark};
  const std::uint16_t crc = crc16Ccitt(body, crc16Ccitt(head));
  out.byte(static_cast<std::uint8_t>(crc >> 8));
  out.byte(static_cast<std::uint8_t>(crc));
}

std::uint8_t sizeCode(std::uint32_t sectorBytes) {
  std::uint8_t code = 0;
  while ((128u << code) < sectorBytes) ++code;
  return code;
}

}  // namespace

Bytes encodeTrack(const TrackFormat& format, ByteView sectors) {
  CellWriter out(format.cellBytes);
  out.bytes(kGap, kGapBeforeIndex);
  out.bytes(0x00, kSyncZeros);
  for (int i = 0; i < 3; ++i) out.sync(kSyncC2);
  out.byte(kIndexMark);
  out.bytes(kGap, kGapAfterIndex);
  const std::size_t count = format.sectorBytes == 0 ? 0 : sectors.size() / format.sectorBytes;
  for (std::size_t s = 0; s < count; ++s) {
    const std::uint8_t header[] = {format.cylinder, format.head, static_cast<std::uint8_t>(s + 1),
                                   sizeCode(format.sectorBytes)};
    writeField(out, kIdMark, header);
    out.bytes(kGap, kGapAfterHeader);
    writeField(out, kDataMark, sectors.subspan(s * format.sectorBytes, format.sectorBytes));
    out.bytes(kGap, format.gapBetweenSectors);
  }
  while (!out.full()) out.byte(kGap);
  return out.take();
}

}  // namespace vexmoor::mfm
