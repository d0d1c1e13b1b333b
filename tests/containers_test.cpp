/*
 * Tests the analysis of raw sequencer disk files: the marker search, the blocks made from markers,
 * SysEx frames, embedded Standard MIDI files, block lengths, previews, extracted file names,
 * warnings, overall status and the JSON form. analyzeContainer is the entry point. It finds
 * markers, turns them into typed blocks whose lengths come from estimateBlockLength, names them
 * with extractedBlockFileName and sets the container type from the file name. Each of these
 * helpers is also tested on its own. The last test compares the fast marker search with a scan of
 * every offset on random inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/json_keys.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/containers/container_blocks.hpp"
#include "vexmoor/containers/container_header_text.hpp"
#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {
namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes demoAllContent() {
  // 40 ASCII bytes of overlapping marker names, then a six-byte F0 43 … F7 frame at offset 40, 46
  // bytes in all.
  return concat({bytesOf("SY80 ALL  SY80_SEQALLCOM-KSEQKSEQSY1_SEQ"), {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7}});
}

using MarkerHit = std::pair<std::string, std::uint64_t>;

// Keeps only name and offset so failures print readably; sameMarkers compares the kind as well.
std::vector<MarkerHit> hitsOf(const std::vector<ContainerMarker>& markers) {
  std::vector<MarkerHit> hits;
  for (const auto& m : markers) hits.emplace_back(m.marker, m.offset);
  return hits;
}

bool sameMarkers(const std::vector<ContainerMarker>& a, const std::vector<ContainerMarker>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].marker != b[i].marker || a[i].offset != b[i].offset || a[i].kind != b[i].kind) return false;
  }
  return true;
}

// Expected warning when no block of any kind was found.
constexpr const char* kNoBlocks =
    "No embedded MIDI, SysEx, or known Yamaha sequence markers were found; container still preserved for future "
    "reverse engineering.";
// Expected warning when at least one sequence-type block was found.
constexpr const char* kPattern =
    "Pattern/chained drum sequence may exist in Yamaha sequencer data; full SMF export requires event decoding and "
    "possible pattern linearization.";

TEST(ContainerAnalysis, MockDemoAllMarkersBlocksWarningsAndStatus) {
  const auto content = demoAllContent();
  ASSERT_EQ(content.size(), 46u);
  const auto analysis = analyzeContainer("DEMO_ALL.T01", content);

  EXPECT_EQ(analysis.sourceFileName, "DEMO_ALL.T01");
  EXPECT_EQ(analysis.containerType, "all-data-t");
  EXPECT_EQ(analysis.fileSize, 46u);
  // Every hit is listed in offset order, including each SEQ inside a longer name; the F0 43 hit is
  // the only binary one.
  const std::vector<MarkerHit> expectedMarkers = {
      {"SY80 ALL", 0}, {"SY80_SEQALL", 10}, {"SEQ", 15}, {"COM-KSEQ", 21}, {"KSEQ", 25}, {"SEQ", 26},
      {"KSEQ", 29},    {"SEQ", 30},         {"SY1_SEQ", 33}, {"SEQ", 37},  {"F0 43", 40}};
  EXPECT_EQ(hitsOf(analysis.markers), expectedMarkers);
  EXPECT_EQ(analysis.markers.back().kind, "binary");
  EXPECT_EQ(analysis.markers.front().kind, "ascii");

  struct Expected {
    std::string type;
    std::uint64_t offset, length;
    double confidence;
    std::string marker, preview, fileName, status;
  };
  const std::string sequenceStatus = "sequence suspected, parser incomplete";
  // The SysEx block is listed before the marker blocks, although it lies last in the file. SY80
  // ALL and the bare SEQ hits make no block. For SY80_SEQALL at 10, the first marker past 10 + 16
  // = 26 is KSEQ at 29, which gives a length of 19. For KSEQ at 25, nothing lies past 41, so the
  // block runs to the end at 46, a length of 21. SY1_SEQ at 33 has only 13 bytes left but still
  // gets length 16, the minimum.
  const std::vector<Expected> expected = {
      {"yamaha-sysex", 40, 6, 0.85, "F0 43", "F0 43 10 7E 00 F7", "DEMO_ALL_yamaha_sysex_offset_00000040.syx",
       "Yamaha SysEx candidate extracted"},
      {"embedded-kseq", 10, 19, 0.75, "SY80_SEQALL",
       "53 59 38 30 5F 53 45 51 41 4C 4C 43 4F 4D 2D 4B 53 45 51",
       "DEMO_ALL_embedded_kseq_offset_00000010.raw", sequenceStatus},
      {"embedded-kseq", 21, 19, 0.75, "COM-KSEQ", "43 4F 4D 2D 4B 53 45 51 4B 53 45 51 53 59 31 5F 53 45 51",
       "DEMO_ALL_embedded_kseq_offset_00000021.raw", sequenceStatus},
      {"embedded-kseq", 25, 21, 0.75, "KSEQ",
       "4B 53 45 51 4B 53 45 51 53 59 31 5F 53 45 51 F0 43 10 7E 00 F7",
       "DEMO_ALL_embedded_kseq_offset_00000025.raw", sequenceStatus},
      {"embedded-kseq", 29, 17, 0.75, "KSEQ", "4B 53 45 51 53 59 31 5F 53 45 51 F0 43 10 7E 00 F7",
       "DEMO_ALL_embedded_kseq_offset_00000029.raw", sequenceStatus},
      // Only 13 bytes remain: the preview stops at the end of the file.
      {"embedded-kseq", 33, 16, 0.55, "SY1_SEQ", "53 59 31 5F 53 45 51 F0 43 10 7E 00 F7",
       "DEMO_ALL_embedded_kseq_offset_00000033.raw", sequenceStatus},
  };
  ASSERT_EQ(analysis.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& block = analysis.blocks[i];
    EXPECT_EQ(nameOf(block.type), expected[i].type);
    EXPECT_EQ(block.offset, expected[i].offset);
    EXPECT_EQ(block.length, expected[i].length);
    EXPECT_EQ(block.confidence, expected[i].confidence);
    EXPECT_EQ(block.marker, expected[i].marker);
    EXPECT_EQ(block.rawPreview, expected[i].preview);
    EXPECT_EQ(block.extractedFileName, expected[i].fileName);
    EXPECT_EQ(nameOf(block.status), expected[i].status);
  }
  // There is one warning, the pattern note, because sequence blocks exist; the no-blocks warning
  // is absent.
  EXPECT_EQ(analysis.warnings, std::vector<std::string>{kPattern});
  EXPECT_EQ(analysis.conversionStatus, "sequence suspected, parser incomplete");
}

TEST(ContainerAnalysis, EmptyContent) {
  // An empty file gets empty header texts, the no-blocks warning and the no-data status.
  const auto analysis = analyzeContainer("EMPTY.T02", {});
  EXPECT_EQ(analysis.fileSize, 0u);
  EXPECT_EQ(analysis.headerHex, "");
  EXPECT_EQ(analysis.headerAscii, "");
  EXPECT_TRUE(analysis.printableStrings.empty());
  EXPECT_TRUE(analysis.markers.empty());
  EXPECT_TRUE(analysis.blocks.empty());
  EXPECT_EQ(analysis.warnings, std::vector<std::string>{kNoBlocks});
  EXPECT_EQ(analysis.conversionStatus, "no song/sequence data found");
}

TEST(ContainerAnalysis, JsonFieldOrderAndNumbers) {
  const auto json = toJson(analyzeContainer("DEMO_ALL.T01", demoAllContent()));
  // The keys of the JSON object come in a fixed order, the same as the analysis fields.
  EXPECT_EQ(testing::keysOf(json),
            (std::vector<std::string>{"sourceFileName", "containerType", "fileSize", "headerHex",
                                      "headerAscii", "printableStrings", "markers", "blocks", "warnings",
                                      "conversionStatus"}));
  EXPECT_EQ(jsonText(json["markers"][0], 0), R"({"marker":"SY80 ALL","offset":0,"kind":"ascii"})");
  // In compact text, integer offsets print without a fraction and the confidence prints as 0.85.
  EXPECT_EQ(jsonText(json["blocks"][0], 0),
            R"({"type":"yamaha-sysex","offset":40,"length":6,"confidence":0.85,"marker":"F0 43",)"
            R"("rawPreview":"F0 43 10 7E 00 F7","extractedFileName":"DEMO_ALL_yamaha_sysex_offset_00000040.syx",)"
            R"("status":"Yamaha SysEx candidate extracted"})");
}

// A byte sequence with the SysEx frames it must yield, as offset/length pairs, and its exact list
// of warnings.
struct SysexCase {
  const char* title;
  Bytes content;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> frames;  // offset, length
  std::vector<std::string> warnings;
};

TEST(ContainerAnalysis, SysexFrames) {
  // A frame needs F0 43, at least one more byte and a closing F7, so four bytes at the least. An
  // F0 43 inside a frame does not start a frame of its own. Each unmatched start gets a truncated
  // warning with its offset. The no-blocks warning follows when nothing was found, and one count
  // of unmatched starts comes last.
  const std::vector<SysexCase> cases = {
      {"four bytes is a complete frame", {0xF0, 0x43, 0x01, 0xF7}, {{0, 4}}, {}},
      {"three bytes are dropped and the search goes on after the F7",
       {0xF0, 0x43, 0xF7, 0xF0, 0x43, 0x01, 0xF7},
       {{3, 4}},
       {}},
      {"a start inside a frame is stepped over", {0xF0, 0x43, 0xF0, 0x43, 0xF7, 0x00}, {{0, 5}}, {}},
      {"no F7 at all: every start is truncated",
       {0xF0, 0x43, 0x00, 0xF0, 0x43, 0x00},
       {},
       {"Truncated Yamaha SysEx candidate at offset 0.", "Truncated Yamaha SysEx candidate at offset 3.", kNoBlocks,
        "2 possible Yamaha SysEx starts had no matching F7 terminator."}},
      {"starts after the last F7 are truncated, one each",
       {0xF0, 0x43, 0x10, 0xF7, 0xF0, 0x43, 0xF0, 0x43},
       {{0, 4}},
       {"Truncated Yamaha SysEx candidate at offset 4.", "Truncated Yamaha SysEx candidate at offset 6.",
        "2 possible Yamaha SysEx starts had no matching F7 terminator."}},
      {"F0 43 as the last two bytes", {0x00, 0xF0, 0x43}, {}, {"Truncated Yamaha SysEx candidate at offset 1.",
                                                                kNoBlocks,
                                                                "1 possible Yamaha SysEx starts had no matching F7 terminator."}},
      {"a lone F0 is nothing", {0xF0}, {}, {kNoBlocks}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto analysis = analyzeContainer("X.T01", c.content);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> frames;
    for (const auto& block : analysis.blocks) {
      EXPECT_EQ(block.type, BlockType::yamahaSysex);
      frames.emplace_back(block.offset, block.length);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(analysis.warnings, c.warnings);
  }
}

// Four bytes, most significant first, as the chunk lengths of a MIDI file use.
Bytes be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

// A 14-byte MThd chunk: the tag, the declared header length, format 1, the track count stored
// big-endian, and division 0x0060.
Bytes smfHeader(std::uint32_t headerLength, std::uint16_t tracks) {
  return concat({bytesOf("MThd"), be32(headerLength), {0x00, 0x01},
                 {static_cast<std::uint8_t>(tracks >> 8), static_cast<std::uint8_t>(tracks)}, {0x00, 0x60}});
}

// An MTrk chunk that declares one length but carries actualBytes zero bytes, so a body can be made
// shorter or longer than declared.
Bytes track(std::uint32_t declaredLength, std::size_t actualBytes) {
  return concat({bytesOf("MTrk"), be32(declaredLength), Bytes(actualBytes, 0x00)});
}

struct SmfCase {
  const char* title;
  Bytes content;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
};

TEST(ContainerAnalysis, EmbeddedStandardMidiFiles) {
  // A hit counts only with header length 6, at least one track, 14 bytes available and every
  // declared track inside the content. The length covers header and tracks only. That is 14 + 12 =
  // 26 for the one-track file, and 14 + 8 = 22 and 14 + 9 + 8 = 31 for the two files, leaving out
  // zz and q.
  const std::vector<SmfCase> cases = {
      {"zero tracks is not a file", smfHeader(6, 0), {}},
      {"a track running past the end is not a file", concat({smfHeader(6, 1), track(10, 9)}), {}},
      {"header length other than 6", concat({smfHeader(7, 1), track(0, 0)}), {}},
      {"fewer than 14 bytes from the hit", concat({bytesOf("xxMThd"), {0, 0, 0, 6, 0, 0, 0}}), {}},
      {"fewer tracks present than declared", concat({smfHeader(6, 2), track(4, 4)}), {}},
      {"one track exactly to the end", concat({bytesOf("ab"), smfHeader(6, 1), track(4, 4)}), {{2, 26}}},
      {"two files, trailing bytes after each",
       concat({smfHeader(6, 1), track(0, 0), bytesOf("zz"), smfHeader(6, 2), track(1, 1), track(0, 0), bytesOf("q")}),
       {{0, 22}, {24, 31}}},
      {"a huge declared track length does not wrap", concat({smfHeader(6, 1), track(0xFFFFFFFFu, 4)}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The 0xFFFFFFFF track length must be rejected instead of wrapping the end offset round to a
    // small value that would look valid.
    const auto analysis = analyzeContainer("S.T01", c.content);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
    for (const auto& block : analysis.blocks) {
      // Only embedded MIDI blocks are collected; any other blocks found in the same bytes are
      // skipped.
      if (block.type != BlockType::embeddedStandardMidi) continue;
      found.emplace_back(block.offset, block.length);
      EXPECT_EQ(block.confidence, 0.95);
      EXPECT_EQ(block.marker, "MThd");
      EXPECT_EQ(nameOf(block.status), "embedded MIDI exported if package/export workflow is used");
    }
    EXPECT_EQ(found, c.found);
    // In these inputs the status depends only on whether an embedded MIDI file was found.
    EXPECT_EQ(analysis.conversionStatus, c.found.empty() ? "no song/sequence data found" : "embedded MIDI found");
  }
}

TEST(ContainerAnalysis, EmbeddedMidiComesFirstAndPreviewStopsAtItsLength) {
  // A 22-byte file followed by 100 bytes: the preview holds the file's own
  // 22 bytes, not the ones after it.
  const auto smf = concat({smfHeader(6, 1), track(0, 0)});
  // The SysEx frame sits at 0 and the MIDI file at 4, followed by 100 bytes of 0x41. Those bytes
  // would pass the 64-byte preview cap if the block length did not stop the preview first.
  const auto content = concat({Bytes{0xF0, 0x43, 0x01, 0xF7}, smf, Bytes(100, 0x41)});
  const auto analysis = analyzeContainer("My Disk (1).t05", content);
  ASSERT_GE(analysis.blocks.size(), 2u);
  // The MIDI block is listed first even though the SysEx frame comes earlier in the file.
  EXPECT_EQ(analysis.blocks[0].type, BlockType::embeddedStandardMidi);
  EXPECT_EQ(analysis.blocks[0].offset, 4u);
  // Each byte takes two hex digits plus a space, minus the final space, so 22 bytes give 65
  // characters.
  EXPECT_EQ(analysis.blocks[0].rawPreview.size(), 22u * 3 - 1);
  // The space and the brackets collapse into single underscores, so My Disk (1) becomes
  // My_Disk_1_.
  EXPECT_EQ(analysis.blocks[0].extractedFileName, "My_Disk_1__embedded_standard_midi_offset_00000004.mid");
  EXPECT_EQ(analysis.blocks[1].type, BlockType::yamahaSysex);
  EXPECT_EQ(analysis.blocks[1].rawPreview, "F0 43 01 F7");
}

TEST(ContainerAnalysis, PreviewIsAtMost64Bytes) {
  Bytes content = {0xF0, 0x43};
  // The frame's 201 bytes run from the F0 to the F7; the preview keeps only the first 64 of them,
  // 191 characters.
  content.resize(200, 0x11);
  content.push_back(0xF7);
  const auto analysis = analyzeContainer("P.T01", content);
  ASSERT_EQ(analysis.blocks.size(), 1u);
  EXPECT_EQ(analysis.blocks[0].length, 201u);
  EXPECT_EQ(analysis.blocks[0].rawPreview.size(), 64u * 3 - 1);
}

// Adding the bool result counts each match as one.
std::size_t countBlocks(const ContainerAnalysis& analysis, BlockType type) {
  std::size_t n = 0;
  for (const auto& block : analysis.blocks) n += block.type == type;
  return n;
}

// Two dots follow each copy, so markers never touch one another.
Bytes repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text + "..";
  return bytesOf(all);
}

TEST(ContainerAnalysis, SoundBlocksStopAt32SequenceBlocksDoNot) {
  // 40 VOICE markers give 40 hits but only 32 voice-data blocks. The status still says no data,
  // and there is no warning, since blocks exist and none of them is a sequence.
  const auto voices = analyzeContainer("V.T01", repeated("VOICE", 40));
  EXPECT_EQ(voices.markers.size(), 40u);
  EXPECT_EQ(countBlocks(voices, BlockType::voiceData), 32u);
  EXPECT_EQ(voices.conversionStatus, "no song/sequence data found");
  EXPECT_EQ(voices.warnings, std::vector<std::string>{});

  // The same number of KSEQ markers keeps all 40 blocks and brings the pattern warning.
  const auto kseq = analyzeContainer("K.T01", repeated("KSEQ", 40));
  EXPECT_EQ(countBlocks(kseq, BlockType::embeddedKseq), 40u);
  EXPECT_EQ(kseq.warnings, std::vector<std::string>{kPattern});
}

struct MarkerBlockCase {
  const char* marker;
  const char* type;  // empty: the marker makes no block
  double confidence;
};

TEST(ContainerAnalysis, BlockOfEachMarker) {
  // Each marker stands alone at offset 2, so with fewer than 16 bytes after it the block gets the
  // 16-byte minimum. SY1_SEQ ranks below the longer kseq names at 0.55, and VOICE, MULTI, PERFORM,
  // SYSTEM and SETUP are lowest at 0.45. A marker with an empty type makes no block of its own.
  const std::vector<MarkerBlockCase> cases = {
      {"SY80_SEQALL", "embedded-kseq", 0.75}, {"SY1 SEQALL", "embedded-kseq", 0.75},
      {"SY1_SEQALL", "embedded-kseq", 0.75},  {"COM-KSEQ", "embedded-kseq", 0.75},
      {"LM__KSEQ", "embedded-kseq", 0.75},    {"KSEQ", "embedded-kseq", 0.75},
      {"SY1_SEQ", "embedded-kseq", 0.55},     {"LM__NSEQ", "embedded-nseq", 0.55},
      {"NSEQ", "embedded-nseq", 0.55},        {"ESEQ", "embedded-eseq", 0.55},
      {"SONG", "possible-sequence", 0.55},    {"PATTERN", "possible-pattern", 0.55},
      {"DRUM", "possible-pattern", 0.55},     {"VCED", "voice-data", 0.55},
      {"VMEM", "voice-data", 0.55},           {"ACED", "voice-data", 0.55},
      {"VOICE", "voice-data", 0.45},          {"MULTI", "multi-data", 0.45},
      {"PCED", "performance-data", 0.55},     {"PMEM", "performance-data", 0.55},
      {"PERFORM", "performance-data", 0.45},  {"SYSTEM", "system-setup", 0.45},
      {"SETUP", "system-setup", 0.45},        {"MTrk", "", 0},
      {"SY80 ALL", "", 0},                    {"LM__SS", "", 0},
      {"LM 8101", "", 0},                     {"SEQ", "", 0},
      {"TMP", "", 0},                         {"TEMPO", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    const auto analysis = analyzeContainer("M.T01", bytesOf(std::string("..") + c.marker));
    // The marker's own block is the one at offset 2 with the marker itself.
    const ContainerBlock* own = nullptr;
    for (const auto& block : analysis.blocks) {
      // Nested hits such as SEQ inside KSEQ make their own blocks at other offsets, so the wanted
      // block is picked by both offset and marker.
      if (block.offset == 2 && block.marker == c.marker) own = &block;
    }
    if (std::string(c.type).empty()) {
      EXPECT_EQ(own, nullptr);
      continue;
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(nameOf(own->type), c.type);
    EXPECT_EQ(own->confidence, c.confidence);
    EXPECT_EQ(own->length, 16u);
  }
}

TEST(ContainerAnalysis, BlockLengthEstimate) {
  // The next marker at s + 10 is stepped over; the one at s + 100 ends it.
  std::string text(300, '.');
  // KSEQ at 50 starts a block. TMP at 60 lies within 50 + 16, so it is stepped over, and it makes
  // no block itself. DRUM at 150 ends the first block after 100 bytes.
  text.replace(50, 4, "KSEQ");
  text.replace(60, 3, "TMP");
  text.replace(150, 4, "DRUM");
  const auto analysis = analyzeContainer("L.T01", bytesOf(text));
  ASSERT_EQ(analysis.blocks.size(), 2u);
  EXPECT_EQ(analysis.blocks[0].length, 100u);
  EXPECT_EQ(analysis.blocks[1].length, 150u);  // to the end of the file

  // A length is the distance to the first marker strictly past s + 16, or to the file end if there
  // is none, never under 16 and at most 65536. From 17 in a 1000-byte file that gives 983; with
  // 200000 bytes the cap gives 65536, and with 20 bytes the minimum gives 16.
  const std::vector<ContainerMarker> markers = {{"KSEQ", 0, "ascii"}, {"F0 43", 16, "binary"}, {"SEQ", 17, "ascii"}};
  EXPECT_EQ(estimateBlockLength(markers, 0, 1000), 17u);  // s + 16 is not past s + 16
  EXPECT_EQ(estimateBlockLength(markers, 17, 1000), 983u);
  EXPECT_EQ(estimateBlockLength(markers, 17, 200000), 65536u);
  EXPECT_EQ(estimateBlockLength(markers, 17, 20), 16u);  // may reach past the end
}

TEST(ContainerAnalysis, BlockTypeForMarker) {
  // XSEQALL is not a searched marker yet still maps, so the mapping is not limited to the marker
  // list. SEQ maps to possible-sequence even though a bare SEQ hit makes no block, and TEMPO and
  // the empty name both give unknown.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"KSEQ", "embedded-kseq"},         {"XSEQALL", "embedded-kseq"},    {"SY1_SEQ", "embedded-kseq"},
      {"NSEQ", "embedded-nseq"},         {"ESEQ", "embedded-eseq"},       {"DRUM", "possible-pattern"},
      {"PATTERN", "possible-pattern"},   {"ACED", "voice-data"},          {"MULTI", "multi-data"},
      {"PMEM", "performance-data"},      {"SETUP", "system-setup"},       {"SONG", "possible-sequence"},
      {"SEQ", "possible-sequence"},      {"TEMPO", "unknown"},            {"", "unknown"},
  };
  for (const auto& [marker, type] : cases) EXPECT_EQ(nameOf(blockTypeForMarker(marker)), type) << marker;
}

TEST(ContainerAnalysis, ExtractedBlockFileName) {
  struct Case {
    const char* fileName;
    BlockType type;
    std::uint64_t offset;
    const char* expected;
  };
  // The name loses its last extension, and every run of characters other than ASCII letters,
  // digits, underscores and dots becomes one underscore. Ä, and the space followed by ü, each
  // collapse into one, giving _rger_ber. An empty stem becomes yamaha_block. The offset is padded
  // to eight digits but not cut when longer. The extension is .syx for SysEx, .mid for embedded
  // MIDI and .raw for the other types shown.
  const std::vector<Case> cases = {
      {"DEMO_ALL.T01", BlockType::yamahaSysex, 40, "DEMO_ALL_yamaha_sysex_offset_00000040.syx"},
      {"DEMO_ALL.T01", BlockType::embeddedStandardMidi, 123456789, "DEMO_ALL_embedded_standard_midi_offset_123456789.mid"},
      {"my  song!!.t01", BlockType::embeddedKseq, 0, "my_song__embedded_kseq_offset_00000000.raw"},
      {"Ärger über.T01", BlockType::voiceData, 7, "_rger_ber_voice_data_offset_00000007.raw"},
      {".T01", BlockType::unknown, 1, "yamaha_block_unknown_offset_00000001.raw"},
      {"", BlockType::systemSetup, 1, "yamaha_block_system_setup_offset_00000001.raw"},
      {"archive.tar.gz", BlockType::multiData, 2, "archive.tar_multi_data_offset_00000002.raw"},
      {"TRAILING.", BlockType::possiblePattern, 3, "TRAILING._possible_pattern_offset_00000003.raw"},
      {"日本", BlockType::embeddedEseq, 4, "__embedded_eseq_offset_00000004.raw"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extractedBlockFileName(c.fileName, c.type, c.offset), c.expected) << c.fileName;
  }
}

TEST(ContainerAnalysis, ContainerTypeFromName) {
  // The extension must be a dot, one of T, J, K or M in either case, and exactly two ASCII digits.
  // One or three digits, no dot, no stem or another letter all give unknown.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"A.T01", "all-data-t"},      {"a.t99", "all-data-t"},        {"A.J01", "synth-all-j"},
      {"A.k12", "sequencer-all-k"}, {"A.M01", "one-song-m"},        {"A.T1", "unknown"},
      {"A.T001", "unknown"},        {"AT01", "unknown"},            {"A.X01", "unknown"},
      {"T01", "unknown"},           {"A.T0\xD9\xA1", "unknown"},  // an Arabic-Indic digit is not a digit here
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(containerTypeOf(name), type) << name;
}

TEST(ContainerAnalysis, HeaderTextsAndPrintableStrings) {
  Bytes content(600, 0x41);
  content[0] = 0x00;
  content[1] = 0x7F;
  content[2] = 0x20;
  const auto analysis = analyzeContainer("H.T01", content);
  // Header hex and ASCII cover only the first 512 of the 600 bytes. 0x00 and 0x7F show as dots,
  // and the space stays as it is.
  EXPECT_EQ(analysis.headerHex.size(), 512u * 3 - 1);
  EXPECT_EQ(analysis.headerHex.substr(0, 11), "00 7F 20 41");
  EXPECT_EQ(analysis.headerAscii.size(), 512u);
  EXPECT_EQ(analysis.headerAscii.substr(0, 4), ".. A");

  // A printable run needs at least four characters, so abc is dropped; spaces count as printable,
  // so hello world stays whole.
  EXPECT_EQ(printableStringsOf(bytesOf("abc\x01" "abcd\x02" "hello world\x03" "abcd\x04xyz1")),
            (std::vector<std::string>{"abcd", "hello world", "xyz1"}));
  std::string many;
  for (int i = 0; i < 400; ++i) many += "s" + std::to_string(1000 + i) + '\n';
  const auto strings = printableStringsOf(bytesOf(many));
  // 400 strings are cut to the first 300, s1000 through s1299.
  ASSERT_EQ(strings.size(), 300u);
  EXPECT_EQ(strings.front(), "s1000");
  EXPECT_EQ(strings.back(), "s1299");
}

TEST(MarkerSearch, NestedAndOverlappingHitsShorterFirst) {
  const auto hits = hitsOf(findMarkers(bytesOf("SY1_SEQALLCOM-KSEQTEMPOTMPSY1 SEQALL")));
  // Hits at the same offset come shorter first, SY1_SEQ before SY1_SEQALL, and SEQ is also
  // reported inside every longer name that holds it.
  const std::vector<MarkerHit> expected = {{"SY1_SEQ", 0},  {"SY1_SEQALL", 0}, {"SEQ", 4},  {"COM-KSEQ", 10},
                                           {"KSEQ", 14},    {"SEQ", 15},       {"TEMPO", 18}, {"TMP", 23},
                                           {"SY1 SEQALL", 26}, {"SEQ", 30}};
  EXPECT_EQ(hits, expected);
}

TEST(MarkerSearch, MarkersAtBothEndsOfTheContent) {
  const auto content = concat({bytesOf("PATTERN"), Bytes(20, 0x00), bytesOf("SEQ"), {0xF0, 0x43}});
  const auto hits = hitsOf(findMarkers(content));
  // A hit at offset 0 and a hit ending on the last byte are both found; inputs shorter than every
  // marker yield nothing.
  EXPECT_EQ(hits, (std::vector<MarkerHit>{{"PATTERN", 0}, {"SEQ", 27}, {"F0 43", 30}}));
  EXPECT_TRUE(findMarkers(bytesOf("SE")).empty());
  EXPECT_TRUE(findMarkers(Bytes{0xF0}).empty());
}

TEST(MarkerSearch, FastSearchEqualsEveryOffsetScan) {
  // A fixed seed, so every run tests the same inputs.
  std::mt19937 random(77);
  std::vector<Bytes> inputs = {{}, {0xF0}, {0xF0, 0x43}, demoAllContent(), bytesOf("SY80_SEQALLSY80 ALLLM__KSEQLM 8101")};
  // Random bytes drawn from the markers' own letters, so that partial
  // matches and overlaps are frequent.
  const std::string alphabet = "SEQKMThdrYL_ 18ACOVIDRUPNTF\xF0\x43";
  for (int n = 0; n < 200; ++n) {
    Bytes content(random() % 300);
    for (auto& byte : content) byte = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
    for (const auto marker : kContainerMarkerStrings) {
      // Each marker is planted with a chance of three in four where it fits. Later placements may
      // overwrite earlier ones, which adds partial matches.
      if (random() % 4 == 0 || content.size() < marker.size()) continue;
      const auto at = random() % (content.size() - marker.size() + 1);
      std::copy(marker.begin(), marker.end(), content.begin() + static_cast<std::ptrdiff_t>(at));
    }
    inputs.push_back(std::move(content));
  }
  for (const auto& input : inputs) {
    // The every-offset scan is the reference; names, offsets, kinds and their order must all
    // match.
    EXPECT_TRUE(sameMarkers(findMarkers(input), findMarkersAtEveryOffset(input))) << "size " << input.size();
  }
}

}  // namespace
}  // namespace vexmoor
