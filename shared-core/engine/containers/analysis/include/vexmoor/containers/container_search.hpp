#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/containers/container_analysis.hpp"

namespace vexmoor {

// The ASCII marker strings, in search order.
extern const std::array<std::string_view, 31> kContainerMarkerStrings;

// One hit of the search: which pattern and where. The patterns are the
// marker strings, by their index in kContainerMarkerStrings, and the pair
// F0 43 as kSysexPairPattern.
struct MarkerHit {
  std::size_t pattern = 0;
  std::uint64_t offset = 0;
};
inline constexpr std::size_t kSysexPairPattern = std::tuple_size_v<std::decay_t<decltype(kContainerMarkerStrings)>>;
inline constexpr std::size_t kMarkerPatternCount = kSysexPairPattern + 1;

// A pattern's marker text: its marker string, or "F0 43" for the pair.
std::string_view markerTextOf(std::size_t pattern);

// Every hit of every marker string and of the pair F0 43, overlapping hits
// included, sorted by offset and, at one offset, shorter marker first.
std::vector<MarkerHit> findMarkerHits(ByteView content);

// The hits as records: the marker's text ("F0 43" for the pair) and kind.
std::vector<ContainerMarker> markersOf(const std::vector<MarkerHit>& hits);

// findMarkerHits' hits as records.
std::vector<ContainerMarker> findMarkers(ByteView content);

// The same hits found the plain way: each marker compared at every offset.
// The reference findMarkers must always equal.
std::vector<ContainerMarker> findMarkersAtEveryOffset(ByteView content);

struct EmbeddedSmf {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// Complete Standard MIDI Files that start at the given "MThd" offsets
// (ascending): header length 6, at least one track, every declared track
// present and inside the content.
std::vector<EmbeddedSmf> findEmbeddedSmfs(ByteView content, const std::vector<std::uint64_t>& mthdOffsets);

struct SysexFrameSearch {
  struct Frame {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };
  std::vector<Frame> complete;                 // F0 43 … F7, at least 4 bytes
  std::vector<std::uint64_t> truncatedOffsets;  // F0 43 with no F7 after it
};

// Yamaha SysEx frames: each F0 43 at the given offsets (ascending, as the
// marker search finds them) runs to the next F7; a start inside the frame
// before it is passed over. No checksum or status-byte checks.
SysexFrameSearch findYamahaSysexFrames(ByteView content, const std::vector<std::uint64_t>& startOffsets);

}  // namespace vexmoor
