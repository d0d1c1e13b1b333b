/*
 * Supplies a fixed set of synthetic disk files so the scanner can be exercised without real data.
 * mockDiskFiles runs each table row through readScannedFile as if it were picked from a folder.
 * mockEntryBytes builds a short text body for an entry from its name and hex preview.
 */
#include <array>
#include <string_view>

#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

constexpr std::int64_t kMinute = 60 * 1000;

}  // namespace

std::span<const MockDiskFile> mockDiskTable() {
  // Each row holds a name, a short content prefix and a declared size; the scan records the
  // declared size, not the content length.
  static const std::array<MockDiskFile, 7> table = {{
      {"PERFORM1.X01",
       {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60, 0x4D,
        0x54, 0x72, 0x6B},
       34816},
      {"BULK_DUMP.SYX", {0xF0, 0x43, 0x10, 0x7E, 0x00, 0x01, 0xF7}, 262144},
      {"SY_SYNTH.J01", textBytes("YAMAHA-SY-SYNTH-RAW"), 131072},
      {"DEMO_ALL.T01",
       concat(textBytes("SY80 ALL  SY80_SEQALLCOM-KSEQKSEQSY1_SEQ"), {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7}),
       131072},
      {"SONG_ALL.K01", textBytes("KSEQ-UNKNOWN-RAW"), 65536},
      {"ONE_SONG.M01", textBytes("MSEQ-UNKNOWN-RAW"), 32768},
      {"NOTES.TXT", textBytes("not a synth data file"), 2048},
  }};
  return table;
}

LocalDateTime mockDiskFirstFileDate() { return {2026, 5, 17, 0, 30}; }

std::vector<ScannedFile> mockDiskFiles(std::int64_t firstFileTime) {
  std::vector<ScannedFile> files;
  const std::span<const MockDiskFile> table = mockDiskTable();
  // Rows are one minute apart in modification time, in table order, starting at firstFileTime.
  for (std::size_t index = 0; index < table.size(); ++index) {
    const MockDiskFile& mock = table[index];
    const PickedFile picked{mock.name, mock.declaredSize,
                            firstFileTime + static_cast<std::int64_t>(index) * kMinute,
                            "MOCK_DISK/" + mock.name};
    ScannedFile file = readScannedFile(picked, mock.content, DigestService::unavailable);
    // The default id, built from name, size and time, is replaced by the row index, giving mock-0
    // to mock-6.
    file.id = "mock-" + std::to_string(index);
    files.push_back(std::move(file));
  }
  return files;
}

Bytes mockEntryBytes(const ScannedFile& file) {
  // Built from the name and hex preview, not from the table's content bytes.
  return textBytes("Synthetic mock content for " + file.name + "\n" + file.hexPreview);
}

}  // namespace vexmoor
