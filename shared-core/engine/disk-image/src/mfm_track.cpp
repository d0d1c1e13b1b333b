/*
 * Finds the sectors in one side's MFM cell stream. decodeTrack slides a 16-cell window to find the
 * A1 sync pattern, reads the mark byte after the run of syncs, and pairs each intact ID field with
 * the data field that follows it. Cells gives access to single cells, and byteAt recovers a data
 * byte by taking every second cell. crcMatches checks a field's CRC, which also covers the three
 * implied A1 bytes and the mark.
 */
#include "mfm_track.hpp"

#include <optional>

#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor::mfm {
namespace {

// A1 written with one clock bit missing: the mark that begins every field.
constexpr std::uint32_t kSync = 0x4489;
constexpr std::uint8_t kIdMark = 0xFE;
constexpr std::uint8_t kDataMark = 0xFB;
constexpr std::uint8_t kDeletedDataMark = 0xF8;
constexpr std::uint8_t kLargestSizeCode = 6;  // 8192 bytes

class Cells {
 public:
  // Cells holds a reference, so the Bytes must outlive the Cells.
  explicit Cells(const Bytes& bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size() * 8; }
  unsigned at(std::size_t i) const { return (bytes_[i >> 3] >> (i & 7)) & 1u; }
  // The earliest cell lands in the highest bit, the same order kSync is written in.
  std::uint32_t word(std::size_t from) const {
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + 16; ++i) value = (value << 1) | at(i);
    return value;
  }
  // The data byte of the 16 cells from `from`: every second cell.
  std::uint8_t byteAt(std::size_t from) const {
    std::uint32_t value = 0;
    // Odd cells are the data cells; the even ones are clocks and are dropped.
    for (std::size_t i = from + 1; i < from + 16; i += 2) value = (value << 1) | at(i);
    return static_cast<std::uint8_t>(value);
  }

 private:
  const Bytes& bytes_;
};

// `count` data bytes from cell `from`, or nothing when the track ends first.
std::optional<Bytes> readBytes(const Cells& cells, std::size_t from, std::size_t count) {
  if (from + count * 16 > cells.size()) return std::nullopt;
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = cells.byteAt(from + i * 16);
  return bytes;
}

bool crcMatches(std::uint8_t mark, const Bytes& field, std::size_t bodyLength) {
  const std::uint8_t head[] = {0xA1, 0xA1, 0xA1, mark};
  std::uint16_t crc = crc16Ccitt(head);
  crc = crc16Ccitt(ByteView(field).first(bodyLength), crc);
  // The stored CRC follows the body, high byte first; the field must hold bodyLength + 2 bytes.
  return crc == static_cast<std::uint16_t>((field[bodyLength] << 8) | field[bodyLength + 1]);
}

}  // namespace

std::vector<TrackSector> decodeTrack(const Bytes& bytes) {
  const Cells cells(bytes);
  std::vector<TrackSector> sectors;
  std::optional<TrackSector> header;  // the last intact header not yet given its data
  std::uint32_t window = 0;
  std::size_t i = 0;
  while (i < cells.size()) {
    window = ((window << 1) | cells.at(i)) & 0xFFFF;
    ++i;
    if (window != kSync || i + 16 > cells.size()) continue;
    // Past the run of sync marks to the field's mark byte.
    while (i + 32 <= cells.size() && cells.word(i) == kSync) i += 16;
    const std::uint8_t mark = cells.byteAt(i);
    i += 16;
    // Clearing the window stops the cells of the mark just read from matching as a new sync.
    window = 0;
    if (mark == kIdMark) {
      const auto field = readBytes(cells, i, 6);
      // Any ID mark drops a pending header, so a data field pairs only with the header just before
      // it. After a failed CRC, scanning resumes right after the mark.
      header.reset();
      if (!field || !crcMatches(mark, *field, 4)) continue;
      TrackSector sector;
      sector.cylinder = (*field)[0];
      sector.head = (*field)[1];
      sector.number = (*field)[2];
      const std::uint8_t sizeCode = (*field)[3];
      // Size codes above 6 are dropped; code 2, for example, gives 128 << 2 = 512 bytes.
      if (sizeCode > kLargestSizeCode) continue;
      sector.data.resize(std::size_t{128} << sizeCode);
      header = std::move(sector);
      i += 6 * 16;
    } else if ((mark == kDataMark || mark == kDeletedDataMark) && header) {
      const std::size_t length = header->data.size();
      const auto field = readBytes(cells, i, length + 2);
      // A data field cut off by the end of the track ends the scan, and that sector is lost.
      if (!field) break;
      header->data.assign(field->begin(), field->begin() + static_cast<std::ptrdiff_t>(length));
      header->dataIntact = crcMatches(mark, *field, length);
      sectors.push_back(std::move(*header));
      header.reset();
      i += (length + 2) * 16;
    }
  }
  return sectors;
}

}  // namespace vexmoor::mfm
