/*
 * Finds every occurrence of each marker string and of the F0 43 pair. A PrefixIndex, built once
 * and shared, groups the patterns by their first two bytes. Its PairFilter narrows the offsets
 * worth checking, and each candidate offset is compared against its group, shortest pattern first.
 * Hits therefore come out by ascending offset without a sort. markersOf turns hits into records,
 * and findMarkersAtEveryOffset gives the same records the slow way, for comparison.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "pair_filter.hpp"
#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {

// A string's position here is its pattern index in MarkerHit. Every string is at least two bytes
// long, as PrefixIndex needs.
const std::array<std::string_view, 31> kContainerMarkerStrings = {
    "MThd",     "MTrk",     "SY80 ALL", "SY80_SEQALL", "SY1 SEQALL", "SY1_SEQALL", "SY1_SEQ", "COM-KSEQ",
    "LM__KSEQ", "LM__NSEQ", "LM__SS",   "LM 8101",     "KSEQ",       "NSEQ",       "ESEQ",    "SONG",
    "SEQ",      "TMP",      "TEMPO",    "VOICE",       "VCED",       "VMEM",       "ACED",    "MULTI",
    "PERFORM",  "PCED",     "PMEM",     "SYSTEM",      "SETUP",      "DRUM",       "PATTERN"};

namespace {

// The length is given explicitly so the view is exactly these two bytes.
constexpr std::string_view kBinaryPair("\xF0\x43", 2);

struct Pattern {
  std::string_view bytes;
  std::size_t index;  // as MarkerHit::pattern
};

std::string_view kindOf(std::size_t pattern) { return pattern == kSysexPairPattern ? "binary" : "ascii"; }

// The patterns grouped by their first two bytes, each group sorted by
// length, so one pass over the content emits the hits already in order.
// Every pattern is at least two bytes long. The pair filter passes few
// offsets; a bit per two-byte prefix rejects the rest of those that begin
// no pattern.
class PrefixIndex {
 public:
  // groupOfKey_ stores group number plus one, so 0 means no pattern starts with that pair, and a
  // uint8_t is enough. present_ holds one bit for each of the 65536 keys. Patterns arrive shortest
  // first, so the "SY" group holds "SY1_SEQ" before "SY80 ALL" before the ten- and eleven-byte
  // strings.
  PrefixIndex() : filter_(firstPairsOf(patterns())) {
    for (const auto& pattern : patterns()) {
      const auto key = keyOf(reinterpret_cast<const std::uint8_t*>(pattern.bytes.data()));
      if (groupOfKey_[key] == 0) {
        groups_.emplace_back();
        groupOfKey_[key] = static_cast<std::uint8_t>(groups_.size());
        present_[key >> 6] |= std::uint64_t{1} << (key & 63);
      }
      groups_[groupOfKey_[key] - 1].push_back(pattern);
    }
  }

  void search(ByteView content, std::vector<MarkerHit>& hits) const {
    // A chunk at a time, so the list stays small even where every offset
    // passes.
    constexpr std::size_t kChunk = 65536;
    std::vector<std::size_t> offsets;
    // Only offsets with a following byte can start a pattern. Each chunk covers 65536 starting
    // offsets, and the filter clamps the last chunk to the content.
    for (std::size_t from = 0; from + 1 < content.size(); from += kChunk) {
      offsets.clear();
      filter_.collect(content, from, from + kChunk, offsets);
      // The filter returns offsets in ascending order, so hits stay sorted across chunks. The
      // filter can pass pairs no pattern begins with, so matchAt checks present_ again.
      for (const auto offset : offsets) matchAt(content.data(), content.size(), offset, hits);
    }
  }

 private:
  // The first byte is the high byte of the key.
  static std::uint16_t keyOf(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
  }

  // Every pattern, shortest first.
  static std::vector<Pattern> patterns() {
    std::vector<Pattern> all;
    for (std::size_t i = 0; i < kContainerMarkerStrings.size(); ++i) all.push_back({kContainerMarkerStrings[i], i});
    all.push_back({kBinaryPair, kSysexPairPattern});
    std::stable_sort(all.begin(), all.end(),
                     [](const Pattern& a, const Pattern& b) { return a.bytes.size() < b.bytes.size(); });
    return all;
  }

  static std::vector<markers::Pair> firstPairsOf(const std::vector<Pattern>& all) {
    std::vector<markers::Pair> pairs;
    for (const auto& pattern : all) {
      pairs.emplace_back(static_cast<std::uint8_t>(pattern.bytes[0]), static_cast<std::uint8_t>(pattern.bytes[1]));
    }
    return pairs;
  }

  void matchAt(const std::uint8_t* data, std::size_t size, std::size_t offset,
               std::vector<MarkerHit>& hits) const {
    const auto key = keyOf(data + offset);
    if ((present_[key >> 6] >> (key & 63) & 1) == 0) return;
    for (const auto& pattern : groups_[groupOfKey_[key] - 1]) {
      // The group is sorted by length, so once one pattern no longer fits in the remaining bytes,
      // none of the later ones do.
      if (pattern.bytes.size() > size - offset) break;
      if (std::memcmp(data + offset, pattern.bytes.data(), pattern.bytes.size()) == 0) {
        hits.push_back({pattern.index, offset});
      }
    }
  }

  markers::PairFilter filter_;
  std::array<std::uint64_t, 1024> present_{};
  std::array<std::uint8_t, 65536> groupOfKey_{};
  std::vector<std::vector<Pattern>> groups_;
};

// The first byte is checked before the memcmp to skip most offsets cheaply.
void appendEveryOffset(ByteView content, std::string_view pattern, const char* marker, const char* kind,
                       std::vector<ContainerMarker>& hits) {
  if (pattern.size() > content.size()) return;
  for (std::size_t offset = 0; offset + pattern.size() <= content.size(); ++offset) {
    if (content[offset] == static_cast<std::uint8_t>(pattern[0]) &&
        std::memcmp(content.data() + offset, pattern.data(), pattern.size()) == 0) {
      hits.push_back({marker, offset, kind});
    }
  }
}

}  // namespace

std::string_view markerTextOf(std::size_t pattern) {
  return pattern == kSysexPairPattern ? "F0 43" : kContainerMarkerStrings[pattern];
}

std::vector<MarkerHit> findMarkerHits(ByteView content) {
  // Built on the first call and shared by every later one; C++ runs this initialization only once,
  // even when first calls overlap.
  static const auto index = std::make_unique<const PrefixIndex>();
  std::vector<MarkerHit> hits;
  index->search(content, hits);
  return hits;
}

std::vector<ContainerMarker> markersOf(const std::vector<MarkerHit>& hits) {
  std::vector<ContainerMarker> markers;
  markers.reserve(hits.size());
  for (const auto& hit : hits) {
    markers.push_back({std::string(markerTextOf(hit.pattern)), hit.offset, std::string(kindOf(hit.pattern))});
  }
  return markers;
}

std::vector<ContainerMarker> findMarkers(ByteView content) { return markersOf(findMarkerHits(content)); }

std::vector<ContainerMarker> findMarkersAtEveryOffset(ByteView content) {
  std::vector<ContainerMarker> hits;
  // marker.data() is passed as a C string; each view points at a string literal, so it ends in a
  // terminator.
  for (const auto marker : kContainerMarkerStrings) appendEveryOffset(content, marker, marker.data(), "ascii", hits);
  appendEveryOffset(content, kBinaryPair, "F0 43", "binary", hits);
  // The same order as PrefixIndex gives. Two different patterns of equal length cannot both match
  // at one offset, so the order is fully determined.
  std::stable_sort(hits.begin(), hits.end(), [](const ContainerMarker& a, const ContainerMarker& b) {
    if (a.offset != b.offset) return a.offset < b.offset;
    return a.marker.size() < b.marker.size();
  });
  return hits;
}

}  // namespace vexmoor
