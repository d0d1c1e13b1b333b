/*
 * Looks for words near the file start that could be offsets into the event data. Each of the first
 * 2048 offsets is read as big- and little-endian 16- and 32-bit words. A value inside the file is
 * scored by whether it lands in or near one of the leading density regions, how many marker or
 * note-prefix bytes surround it, and whether it is 16-byte aligned. Candidates under 0.2 are
 * dropped and the best 200 are kept.
 */
#include <algorithm>
#include <cstdint>
#include <optional>

#include "vexmoor/sequence/kxx_analysis.hpp"

namespace vexmoor {

namespace {

constexpr std::size_t kScanLimit = 2048;
constexpr std::size_t kMaxCandidates = 200;

struct WordReading {
  WordLayout layout;
  std::size_t width;
  bool bigEndian;
};

constexpr WordReading kReadings[] = {{WordLayout::be16, 2, true},
                                     {WordLayout::le16, 2, false},
                                     {WordLayout::be32, 4, true},
                                     {WordLayout::le32, 4, false}};

// Builds the value most significant byte first: bytes 01 02 read as 258 in be16 and as 513 in
// le16.
std::uint64_t readWord(ByteView file, std::size_t offset, const WordReading& reading) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < reading.width; ++i) {
    const std::size_t index = reading.bigEndian ? offset + i : offset + reading.width - 1 - i;
    value = (value << 8) | file[index];
  }
  return value;
}

bool isMarkerOrNotePrefix(std::uint8_t b) { return b == 0xF0 || b == 0xF1 || b == 0xF2 || (b >= 0xD0 && b <= 0xDF); }

// The first region, in score order, whose start lies within 16 bytes of the
// value or which contains it.
std::optional<double> landingRegionScore(std::size_t value, const std::vector<EventDensityWindow>& regions) {
  for (const EventDensityWindow& region : regions) {
    // The operands are ordered so the unsigned difference cannot wrap.
    const std::size_t distance = value > region.start ? value - region.start : region.start - value;
    if (distance <= 16 || (value >= region.start && value <= region.end)) return region.score;
  }
  return std::nullopt;
}

double candidateScore(ByteView file, std::size_t value, const std::vector<EventDensityWindow>& regions) {
  const std::size_t from = value >= 16 ? value - 16 : 0;
  const std::size_t to = std::min(file.size(), value + 64);
  std::size_t markers = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (isMarkerOrNotePrefix(file[i])) ++markers;
  }
  const std::optional<double> regionScore = landingRegionScore(value, regions);
  // A value landing in a region scoring 0.8 gets 0.83; three nearby markers add 0.18 and alignment
  // adds 0.05. With no landing, passing the 0.2 cut needs two markers, or one marker and
  // alignment.
  const double landing = regionScore ? 0.55 + 0.35 * *regionScore : 0.12;
  return landing + std::min(0.25, 0.06 * static_cast<double>(markers)) + (value % 16 == 0 ? 0.05 : 0.0);
}

}  // namespace

std::vector<PointerCandidate> findPointerCandidates(ByteView file, const std::vector<EventDensityWindow>& regions) {
  // Only the leading regions of the given list count, up to kCandidatePayloadRegionCount.
  const std::vector<EventDensityWindow> payloadRegions(
      regions.begin(), regions.begin() + static_cast<std::ptrdiff_t>(std::min(regions.size(), kCandidatePayloadRegionCount)));
  std::vector<PointerCandidate> candidates;
  const std::size_t scanEnd = std::min(kScanLimit, file.size());
  for (std::size_t offset = 0; offset < scanEnd; ++offset) {
    for (const WordReading& reading : kReadings) {
      if (offset + reading.width > file.size()) continue;
      const std::uint64_t value = readWord(file, offset, reading);
      // Zero and values past the file end cannot be offsets into the file.
      if (value == 0 || value >= file.size()) continue;
      const double score = candidateScore(file, static_cast<std::size_t>(value), payloadRegions);
      if (score < 0.2) continue;
      candidates.push_back({offset, reading.layout, static_cast<std::size_t>(value), score});
    }
  }
  // Candidates are built in offset and reading order, so a stable sort keeps
  // that order among equals.
  std::stable_sort(candidates.begin(), candidates.end(), [](const PointerCandidate& a, const PointerCandidate& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.descriptorOffset < b.descriptorOffset;
  });
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  return candidates;
}

}  // namespace vexmoor
