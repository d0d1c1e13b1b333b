/*
 * Checks the heuristics that locate candidate sequence data in a Kxx file. Sliding windows are
 * scored by byte class. Pointer candidates are read in three word layouts and scored by where they
 * land. findKxxChunks ranks chunks built from windows, pointers and a fixed after-header span.
 * Most cases plant a few bytes in a zero-filled file so each count and score can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/files.hpp"
#include "vexmoor/sequence/kxx_analysis.hpp"

namespace vexmoor {
namespace {

Bytes zeros(std::size_t size) { return Bytes(size, 0x00); }

using testing::bytesOf;

// Gives the first chunk whose hypothesis text matches exactly, or nullptr when that hypothesis
// produced no chunk.
const KxxChunk* findChunk(const std::vector<KxxChunk>& chunks, const std::string& hypothesis) {
  const auto it = std::find_if(chunks.begin(), chunks.end(),
                               [&](const KxxChunk& chunk) { return chunk.hypothesis == hypothesis; });
  return it == chunks.end() ? nullptr : &*it;
}

// Windows are 512 bytes stepped by 256, and the last is cut at the end of the file. For example,
// 1000 bytes give starts 0, 256 and 512, the last 1000 − 512 = 488 long, and none starts at 768
// because the one at 512 already reaches the end. At most 512 bytes give a single window.
TEST(DensityWindows, StepAndLengthFollowTheFileSize) {
  struct Case {
    std::size_t size;
    std::vector<std::pair<std::size_t, std::size_t>> startAndLength;
  };
  const Case cases[] = {
      {16, {{0, 16}}},
      {512, {{0, 512}}},
      {513, {{0, 512}, {256, 257}}},
      {1000, {{0, 512}, {256, 512}, {512, 488}}},
  };
  for (const Case& c : cases) {
    std::vector<EventDensityWindow> windows = findEventDensityWindows(zeros(c.size));
    // All scores are 0 here, so the order is by start.
    ASSERT_EQ(windows.size(), c.startAndLength.size()) << c.size;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      EXPECT_EQ(windows[i].start, c.startAndLength[i].first) << c.size;
      EXPECT_EQ(windows[i].length, c.startAndLength[i].second) << c.size;
      EXPECT_EQ(windows[i].end, windows[i].start + windows[i].length - 1);
    }
  }
}

// The bytes with bit 7 set are F0, D0, 80, F2 and F0, giving 5/16. With one of each, the F0 and F2
// terms add 0.12 and 0.10, while the note-prefix and delta-like counts enter as densities weighted
// 1.7 and 1.2.
TEST(DensityWindows, ScoreCountsEachByteClass) {
  Bytes file = zeros(16);
  file[0] = 0xF0;  // followed by 00: a track start
  file[2] = 0xD0;
  file[3] = 0x80;
  file[4] = 0xF2;
  file[15] = 0xF0;  // last byte of the window: not a track start
  const EventDensityWindow window = findEventDensityWindows(file).at(0);
  EXPECT_EQ(window.f0Count, 1u);
  EXPECT_EQ(window.f2Count, 1u);
  EXPECT_EQ(window.notePrefixCount, 1u);
  EXPECT_EQ(window.deltaLikeCount, 1u);
  EXPECT_DOUBLE_EQ(window.highBitRatio, 5.0 / 16);
  EXPECT_DOUBLE_EQ(window.score, 0.12 + 0.10 + 1.7 / 16 + 1.2 / 16 + 0.2 * (5.0 / 16));

  // The chunk over the same bytes counts every F0.
  const KxxChunk* chunk = findChunk(findKxxChunks(file), "event-density window");
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->f0Count, 2u);
}

// The window at 256 holds 128 F0 00 pairs and the one at 512 holds 256. Both hit the 0.94 ceiling,
// so start offset orders them, and the all-zero window at 0 comes last with 0.
TEST(DensityWindows, BestFirstWithTiesByStartAndTheCap) {
  Bytes file = zeros(1024);
  for (std::size_t i = 512; i < 1024; i += 2) file[i] = 0xF0;  // F0 00 pairs
  const std::vector<EventDensityWindow> windows = findEventDensityWindows(file);
  ASSERT_EQ(windows.size(), 3u);
  // Half full or full, both reach the cap; the tie goes to the earlier start.
  EXPECT_EQ(windows[0].start, 256u);
  EXPECT_DOUBLE_EQ(windows[0].score, 0.94);
  EXPECT_EQ(windows[1].start, 512u);
  EXPECT_DOUBLE_EQ(windows[1].score, 0.94);
  EXPECT_EQ(windows[2].start, 0u);
  EXPECT_DOUBLE_EQ(windows[2].score, 0.0);
}

// Each position is read as big-endian and little-endian 16-bit words and as a little-endian 32-bit
// word, each its own candidate. The loop below requires every kept target to lie strictly inside
// the file.
TEST(PointerCandidates, BothByteOrdersAreJudgedSeparately) {
  Bytes file = zeros(600);
  file[0] = 0x01;  // 01 00: 256 as be16, 1 as le16 (and 1 as le32)
  file[100] = 0xFF;
  file[101] = 0xFF;  // 65535 is beyond the file: never a candidate
  const std::vector<EventDensityWindow> windows = findEventDensityWindows(file);
  const std::vector<PointerCandidate> candidates = findPointerCandidates(file, windows);
  const auto has = [&](std::size_t offset, WordLayout layout, std::size_t value) {
    return std::any_of(candidates.begin(), candidates.end(), [&](const PointerCandidate& c) {
      return c.descriptorOffset == offset && c.layout == layout && c.resolvedOffset == value;
    });
  };
  EXPECT_TRUE(has(0, WordLayout::be16, 256));
  EXPECT_TRUE(has(0, WordLayout::le16, 1));
  EXPECT_TRUE(has(0, WordLayout::le32, 1));
  for (const PointerCandidate& c : candidates) {
    EXPECT_GT(c.resolvedOffset, 0u);
    EXPECT_LT(c.resolvedOffset, file.size());
  }
  // 256 lands in the first region and is a multiple of 16.
  const auto be16 = std::find_if(candidates.begin(), candidates.end(),
                                 [](const PointerCandidate& c) { return c.layout == WordLayout::be16 && c.descriptorOffset == 0; });
  // The terms are 0.55, then 0.35 times the landing region's score, then a marker term that is 0
  // here because no marker bytes exist, then 0.05 for an offset divisible by 16.
  EXPECT_DOUBLE_EQ(be16->score, 0.55 + 0.35 * windows[0].score + 0.0 + 0.05);
  EXPECT_EQ(candidates.front().resolvedOffset, 256u);  // best first
}

TEST(PointerCandidates, LandingInAMarkerWindowScoresFromItsCap) {
  Bytes file = zeros(2048);
  for (std::size_t i = 1024; i < 1536; i += 2) file[i] = 0xF2;
  file[0] = 0x04;  // be16 04 00 = 1024
  const std::vector<EventDensityWindow> windows = findEventDensityWindows(file);
  // 2048 bytes give seven windows, starting 0 through 1536, so this slice passes all of them.
  const std::vector<EventDensityWindow> regions(windows.begin(), windows.begin() + 7);
  const std::vector<PointerCandidate> candidates = findPointerCandidates(file, regions);
  ASSERT_FALSE(candidates.empty());
  // The total is 0.55 + 0.329 + 0.25 + 0.05 = 1.179, so a pointer score is not held to 1.
  const PointerCandidate& best = candidates.front();
  EXPECT_EQ(best.layout, WordLayout::be16);
  EXPECT_EQ(best.resolvedOffset, 1024u);
  // M: F2 bytes from 1008 to 1087, i.e. 32 of them; capped at 0.25.
  EXPECT_DOUBLE_EQ(best.score, 0.55 + 0.35 * 0.94 + 0.25 + 0.05);
}

// The span runs from offset 32 to just before the last 128 bytes, so n bytes give n − 160. 163
// gives 3, below the four-byte minimum, and 164 gives 32..35.
TEST(ChunkHypotheses, AfterHeaderChunkNeedsAtLeastFourBytes) {
  for (std::size_t size : {160u, 161u, 163u}) {
    EXPECT_EQ(findChunk(findKxxChunks(zeros(size)), "after-header-before-common-suffix"), nullptr) << size;
  }
  const KxxChunk* chunk = findChunk(findKxxChunks(zeros(164)), "after-header-before-common-suffix");
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->start, 32u);
  EXPECT_EQ(chunk->end, 35u);
  EXPECT_EQ(chunk->length, 4u);
}

// Sixteen bytes are too few for the after-header span and give no pointer chunk, leaving one
// window over the whole file. The text has no zero byte, so zeroRatio is 0.
TEST(ChunkHypotheses, SixteenTextBytesGiveTheWholeFileAsChunkOne) {
  const Bytes file = bytesOf("KSEQ-UNKNOWN-RAW");
  const std::vector<KxxChunk> chunks = findKxxChunks(file);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].id, "chunk_001");
  EXPECT_EQ(chunks[0].hypothesis, "event-density window");
  EXPECT_EQ(chunks[0].start, 0u);
  EXPECT_EQ(chunks[0].end, 15u);
  EXPECT_EQ(chunks[0].bytes, file);
  EXPECT_EQ(chunks[0].confidence, KxxConfidence::low);
  EXPECT_DOUBLE_EQ(chunks[0].zeroRatio, 0.0);
}

// Both descriptors resolve to 256, so their chunks hold the same bytes up to the end of the file.
// Both are kept because their hypothesis texts name different fields. Ids follow rank order,
// numbered from 1 and padded to three digits.
TEST(ChunkHypotheses, PointerSpansSameBytesDifferentFieldsBothSurvive) {
  Bytes file = zeros(600);
  file[0] = 0x01;  // be16 256 at +0
  file[2] = 0x01;  // be16 256 at +2
  file[256] = 0xF0;
  file[258] = 0xF2;
  const std::vector<KxxChunk> chunks = findKxxChunks(file);
  const KxxChunk* first = findChunk(chunks, "pointer-based be16 field @ +0");
  const KxxChunk* second = findChunk(chunks, "pointer-based be16 field @ +2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->start, 256u);
  EXPECT_EQ(first->end, 599u);
  EXPECT_EQ(second->start, 256u);
  EXPECT_EQ(second->bytes, first->bytes);
  // Ids are the ranking, three digits from chunk_001.
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "chunk_%03zu", i + 1);
    EXPECT_EQ(chunks[i].id, id);
  }
}

// 597 leaves only 3 bytes before the end, so the candidate exists but yields no chunk.
TEST(ChunkHypotheses, PointerNearTheEndGivesNoChunk) {
  Bytes file = zeros(600);
  file[0] = 0x02;
  file[1] = 0x55;  // be16 597 = file length - 3
  const std::vector<EventDensityWindow> windows = findEventDensityWindows(file);
  const std::vector<PointerCandidate> candidates = findPointerCandidates(file, windows);
  EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(),
                          [](const PointerCandidate& c) { return c.resolvedOffset == 597; }));
  for (const KxxChunk& chunk : findKxxChunks(file)) EXPECT_NE(chunk.start, 597u);
}

// The 64 KiB mixing pattern makes many windows and pointers qualify, which exercises the 48-chunk
// cap. In the second file only windows reaching 768 or later see C4 bytes, and one of them must
// rank first over the earlier all-zero windows.
TEST(ChunkHypotheses, RankPrefersNoteBytesAndCapsTheList) {
  // A large file with markers everywhere: many candidates, at most 48 chunks,
  // each at least 4 bytes and inside the file.
  Bytes file(64 * 1024);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
  const std::vector<KxxChunk> chunks = findKxxChunks(file);
  EXPECT_LE(chunks.size(), 48u);
  for (const KxxChunk& chunk : chunks) {
    EXPECT_GE(chunk.length, 4u);
    EXPECT_LT(chunk.end, file.size());
    EXPECT_EQ(chunk.bytes.size(), chunk.length);
  }

  // Of two windows the one with note bytes ranks first although it comes later.
  Bytes notes = zeros(1024);
  for (std::size_t i = 768; i < 1024; i += 4) notes[i] = 0xC4;
  const std::vector<KxxChunk> ranked = findKxxChunks(notes);
  ASSERT_FALSE(ranked.empty());
  EXPECT_GT(ranked[0].noteLikeCount, 0u);
}

}  // namespace
}  // namespace vexmoor
