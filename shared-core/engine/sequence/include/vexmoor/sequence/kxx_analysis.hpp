#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"

// Structural analysis of a Kxx sequencer file. The layout of the file is not
// interpreted: byte spans that may hold sequence events are found from
// byte-class density and from words that read like offsets, and ranked.
namespace vexmoor {

// How far a chunk or a decode attempt is trusted; chunks are never "high".
enum class KxxConfidence : std::uint8_t { high, medium, low };
inline constexpr std::string_view kKxxConfidenceNames[] = {"high", "medium", "low"};
constexpr std::span<const std::string_view> enumNames(KxxConfidence) { return kKxxConfidenceNames; }

// One 512-byte window (shorter at the end of the file) scored by how many of
// its bytes look like the event grammar's markers, notes and deltas.
struct EventDensityWindow {
  std::size_t start = 0;
  std::size_t end = 0;  // inclusive
  std::size_t length = 0;
  std::size_t f0Count = 0;  // F0 followed, inside the window, by 0x10 or less
  std::size_t f2Count = 0;
  std::size_t notePrefixCount = 0;  // D0..DF
  std::size_t deltaLikeCount = 0;   // 80..BF
  double highBitRatio = 0;
  double score = 0;
};

// How a word is read: byte order and width.
enum class WordLayout : std::uint8_t { be16, le16, be32, le32 };
inline constexpr std::string_view kWordLayoutNames[] = {"be16", "le16", "be32", "le32"};
constexpr std::span<const std::string_view> enumNames(WordLayout) { return kWordLayoutNames; }

// One word near the start of the file read as an offset into the file.
struct PointerCandidate {
  std::size_t descriptorOffset = 0;
  WordLayout layout = WordLayout::be16;
  std::size_t resolvedOffset = 0;
  double score = 0;
};

// One hypothesis of a span holding sequence events.
struct KxxChunk {
  std::string id;  // "chunk_001" is the best ranked
  std::size_t start = 0;
  std::size_t end = 0;  // inclusive
  std::size_t length = 0;
  std::string hypothesis;
  std::size_t f0Count = 0;
  std::size_t f2Count = 0;
  std::size_t noteLikeCount = 0;  // C0..DF
  std::size_t deltaLikeCount = 0;
  double zeroRatio = 0;
  KxxConfidence confidence = KxxConfidence::low;  // medium or low
  Bytes bytes;                                     // a copy of the span
};

inline constexpr std::size_t kCandidatePayloadRegionCount = 24;

// Best first, at most 100.
std::vector<EventDensityWindow> findEventDensityWindows(ByteView file);

// Best first, at most 200. `regions` are the candidate payload regions: the
// first 24 density windows.
std::vector<PointerCandidate> findPointerCandidates(ByteView file, const std::vector<EventDensityWindow>& regions);

// Best first, at most 48, with their ids.
std::vector<KxxChunk> buildChunkHypotheses(ByteView file, const std::vector<PointerCandidate>& pointers,
                                           const std::vector<EventDensityWindow>& regions);

// The three steps above over the whole file.
std::vector<KxxChunk> findKxxChunks(ByteView file);

}  // namespace vexmoor
