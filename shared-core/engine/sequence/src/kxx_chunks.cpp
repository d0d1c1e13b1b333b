/*
 * Builds ranked candidate chunks of a Kxx file from three sources: spans at the first pointer
 * candidates, the first event-density windows, and one span from byte 32 to 128 bytes before the
 * end. Each span is clamped to the file and measured by counts of marker, note-like, delta-like
 * and zero bytes. Those counts give the span a confidence and a rank, and exact duplicates are
 * dropped. The rest are sorted by rank, cut to 48 and numbered from chunk_001 in rank order, so
 * chunk_001 is the best ranked.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "vexmoor/sequence/kxx_analysis.hpp"

namespace vexmoor {

namespace {

// At most 16 pointer spans of up to 2048 bytes each and at most 12 window spans are taken.
constexpr std::size_t kPointerSpans = 16;
constexpr std::size_t kPointerSpanLength = 2048;
constexpr std::size_t kWindowSpans = 12;
constexpr std::size_t kMaxChunks = 48;

struct ChunkSpan {
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
  std::string hypothesis;
  double scoreHint = 0;
};

std::vector<ChunkSpan> collectSpans(ByteView file, const std::vector<PointerCandidate>& pointers,
                                    const std::vector<EventDensityWindow>& regions) {
  std::vector<ChunkSpan> spans;
  for (std::size_t i = 0; i < std::min(kPointerSpans, pointers.size()); ++i) {
    const PointerCandidate& pointer = pointers[i];
    // Only the end is clamped here; a start beyond the file is clamped later in measureChunk,
    // which then drops the empty span.
    spans.push_back({pointer.resolvedOffset, std::min(file.size(), pointer.resolvedOffset + kPointerSpanLength),
                     "pointer-based " + std::string(nameOf(pointer.layout)) + " field @ +" + std::to_string(pointer.descriptorOffset),
                     pointer.score});
  }
  for (std::size_t i = 0; i < std::min(kWindowSpans, regions.size()); ++i) {
    // Window ends are inclusive, hence the +1 for the exclusive span end.
    spans.push_back({regions[i].start, regions[i].end + 1, "event-density window", regions[i].score});
  }
  // The span is the file size minus 160 bytes long, so a file of 161 to 163 bytes gives a span
  // under 4 bytes that measureChunk drops.
  if (file.size() > 160) spans.push_back({32, file.size() - 128, "after-header-before-common-suffix", 0.25});
  return spans;
}

struct RankedChunk {
  KxxChunk chunk;
  double rank = 0;
};

// Counts and confidence of one span; nothing for a span under 4 bytes.
std::optional<RankedChunk> measureChunk(ByteView file, const ChunkSpan& span) {
  const std::size_t start = std::min(span.start, file.size());
  // The end is clamped between start and file size, so a span lying wholly past the file gets
  // length 0.
  const std::size_t end = std::clamp(span.end, start, file.size());
  if (end - start < 4) return std::nullopt;
  KxxChunk chunk;
  chunk.start = start;
  // The chunk's end is inclusive, its last byte, unlike the span's.
  chunk.end = end - 1;
  chunk.length = end - start;
  chunk.hypothesis = span.hypothesis;
  chunk.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(start), file.begin() + static_cast<std::ptrdiff_t>(end));
  std::size_t zeroCount = 0;
  for (const std::uint8_t b : chunk.bytes) {
    if (b == 0xF0) ++chunk.f0Count;
    if (b == 0xF2) ++chunk.f2Count;
    if (b >= 0xC0 && b <= 0xDF) ++chunk.noteLikeCount;
    if (b >= 0x80 && b <= 0xBF) ++chunk.deltaLikeCount;
    if (b == 0x00) ++zeroCount;
  }
  const auto n = static_cast<double>(chunk.length);
  const auto markers = static_cast<double>(chunk.f0Count + chunk.f2Count);
  const auto notes = static_cast<double>(chunk.noteLikeCount);
  const auto deltas = static_cast<double>(chunk.deltaLikeCount);
  chunk.zeroRatio = static_cast<double>(zeroCount) / n;
  // Example: hint 0.25, 10 marker bytes, 100 note-like and 150 delta-like in 1000 bytes gives
  // 0.25+0.35+0.20+0.15 = 0.95, so medium.
  const double quality = span.scoreHint + std::min(0.35, 0.04 * markers) + std::min(0.30, 2 * notes / n) +
                         std::min(0.20, deltas / n);
  chunk.confidence = quality >= 0.72 ? KxxConfidence::medium : KxxConfidence::low;
  // The hint counts only through confidence, which adds 0.5 when medium. With the example above
  // and 10% zeros, the rank is 0.5+0.2+0.25+0.2-0.02 = 1.13.
  const double rank = (chunk.confidence == KxxConfidence::medium ? 0.5 : 0.0) + std::min(0.25, 0.02 * markers) +
                      std::min(0.25, 3 * notes / n) + std::min(0.20, 2 * deltas / n) - 0.2 * chunk.zeroRatio;
  return RankedChunk{std::move(chunk), rank};
}

bool sameSpan(const KxxChunk& a, const KxxChunk& b) {
  return a.start == b.start && a.end == b.end && a.hypothesis == b.hypothesis;
}

std::string chunkId(std::size_t rank) {
  char id[32];
  std::snprintf(id, sizeof id, "chunk_%03zu", rank);
  return id;
}

}  // namespace

std::vector<KxxChunk> buildChunkHypotheses(ByteView file, const std::vector<PointerCandidate>& pointers,
                                           const std::vector<EventDensityWindow>& regions) {
  std::vector<RankedChunk> ranked;
  for (const ChunkSpan& span : collectSpans(file, pointers, regions)) {
    std::optional<RankedChunk> measured = measureChunk(file, span);
    if (!measured) continue;
    // Only spans with equal bounds and equal hypothesis text count as duplicates; the same bytes
    // reached by a pointer and by a window stay as two chunks.
    const bool duplicate = std::any_of(ranked.begin(), ranked.end(),
                                       [&](const RankedChunk& kept) { return sameSpan(kept.chunk, measured->chunk); });
    if (!duplicate) ranked.push_back(std::move(*measured));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const RankedChunk& a, const RankedChunk& b) {
    // Higher rank first, ties by lower start; the stable sort keeps collection order for full
    // ties.
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.chunk.start < b.chunk.start;
  });
  // Cut after sorting, so the 48 best ranked remain.
  if (ranked.size() > kMaxChunks) ranked.resize(kMaxChunks);
  std::vector<KxxChunk> chunks;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    // Ids are 1-based and zero-padded to three digits, e.g. chunk_007.
    ranked[i].chunk.id = chunkId(i + 1);
    chunks.push_back(std::move(ranked[i].chunk));
  }
  return chunks;
}

std::vector<KxxChunk> findKxxChunks(ByteView file) {
  const std::vector<EventDensityWindow> windows = findEventDensityWindows(file);
  // Only the first kCandidatePayloadRegionCount windows feed both the pointer search and the
  // window spans.
  const std::vector<EventDensityWindow> regions(
      windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(std::min(windows.size(), kCandidatePayloadRegionCount)));
  return buildChunkHypotheses(file, findPointerCandidates(file, regions), regions);
}

}  // namespace vexmoor
