/*
 * Checks each "MThd" offset for a complete Standard MIDI File: a 6-byte header body, then as many
 * "MTrk" chunks as the header declares, each fully inside the content. A file passes only when
 * every declared track is present, and its length runs to the end of the last track.
 */
#include <cstring>

#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {
namespace {

// Big-endian value of `count` bytes at `at`; the caller keeps the range inside the content.
std::uint64_t readBigEndian(ByteView content, std::uint64_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | content[at + i];
  return value;
}

}  // namespace

std::vector<EmbeddedSmf> findEmbeddedSmfs(ByteView content, const std::vector<std::uint64_t>& mthdOffsets) {
  const std::uint64_t size = content.size();
  std::vector<EmbeddedSmf> found;
  for (const auto start : mthdOffsets) {
    // 14 bytes cover "MThd", the 4-byte length and the 6-byte body. The track count is read from
    // the body at start + 10.
    if (start + 14 > size) continue;
    if (readBigEndian(content, start + 4, 4) != 6) continue;
    const auto trackCount = readBigEndian(content, start + 10, 2);
    std::uint64_t p = start + 14;
    std::uint64_t counted = 0;
    while (counted < trackCount) {
      // `size - p < 8` also covers `p == size`, so no read starts past the end.
      if (size - p < 8 || std::memcmp(content.data() + p, "MTrk", 4) != 0) break;
      const auto trackLength = readBigEndian(content, p + 4, 4);
      if (p + 8 + trackLength > size) break;
      p += 8 + trackLength;
      ++counted;
    }
    // For example, a 14-byte header plus one track of 8 + 20 bytes gives a length of 42. A header
    // declaring zero tracks is rejected.
    if (trackCount > 0 && counted == trackCount) found.push_back({start, p - start});
  }
  return found;
}

}  // namespace vexmoor
