/*
 * Builds the analysis of one container file: type from the name, header text, printable strings,
 * then every marker hit. The "MThd" hits go to the Standard MIDI File search and the F0 43 hits to
 * the SysEx frame search. Their results become blocks, and so do markers naming sequence or sound
 * data. BlockList gives each block a preview and a file name, then drops repeats. Warnings and the
 * conversion status sum up what was found.
 */
#include "vexmoor/containers/container_analysis.hpp"

#include <algorithm>
#include <array>

#include "vexmoor/common/hex.hpp"
#include "vexmoor/containers/container_blocks.hpp"
#include "vexmoor/containers/container_header_text.hpp"
#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kPreviewBytes = 64;
// Only the first 32 sound-named markers, in offset order, become blocks.
constexpr std::size_t kMaximumSoundBlocks = 32;

// Needles are tested as substrings of the marker text, so "LM__KSEQ" counts through "KSEQ". The
// bare "SEQ", "TEMPO" and "MThd" markers match neither list and add no block of their own here.
constexpr std::array<std::string_view, 8> kSequenceNeedles = {"KSEQ", "NSEQ",     "ESEQ", "SEQALL",
                                                              "SY1_SEQ", "COM-KSEQ", "SONG", "PATTERN"};
constexpr std::array<std::string_view, 11> kSoundNeedles = {"VOICE", "VCED",   "VMEM",  "ACED", "MULTI", "PERFORM",
                                                            "PCED",  "SYSTEM", "SETUP", "DRUM", "PMEM"};

constexpr const char* kPatternWarning =
    "Pattern/chained drum sequence may exist in Yamaha sequencer data; full SMF export requires event decoding and "
    "possible pattern linearization.";

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return text.find(needle) != std::string_view::npos; });
}

bool contains(std::string_view text, std::string_view needle) { return text.find(needle) != std::string_view::npos; }

// The block's own first bytes: at most 64, at most its length, never past
// the end of the file.
std::string previewOf(ByteView content, std::uint64_t offset, std::uint64_t length) {
  // A block starting past the end gets an empty preview.
  if (offset >= content.size()) return {};
  // For example, a 20-byte block previews 20 bytes. A block at offset 10 of a 40-byte file
  // previews 30 bytes even when its length says 64.
  const auto count = std::min<std::uint64_t>({kPreviewBytes, length, content.size() - offset});
  return hexBytesUpper(content.subspan(offset, count));
}

// The previews of a large container's blocks lie far apart, long out of
// the cache: their bytes are asked for a few blocks ahead.
constexpr std::size_t kPrefetchAhead = 8;
void prefetchPreview(ByteView content, std::uint64_t offset) {
  // Skipped when the 64-byte window would run past the end. The first and last bytes are both
  // touched because the window can span two cache lines.
  if (offset + kPreviewBytes > content.size()) return;
  __builtin_prefetch(content.data() + offset);
  __builtin_prefetch(content.data() + offset + kPreviewBytes - 1);
}

class BlockList {
 public:
  // `most` blocks at most: a large container holds thousands.
  BlockList(const std::string& fileName, ByteView content, std::size_t most) : fileNames_(fileName), content_(content) {
    blocks_.reserve(most);
  }

  // Each block's preview and extraction name are derived here from its own offset, length and
  // type.
  void add(BlockType type, std::uint64_t offset, std::uint64_t length, double confidence, std::string marker,
           BlockStatus status) {
    ContainerBlock block{type, offset, length, confidence, std::move(marker), {}, {}, status};
    block.rawPreview = previewOf(content_, offset, length);
    block.extractedFileName = fileNames_.of(type, offset);
    blocks_.push_back(std::move(block));
  }

  // Each block once per type, offset and marker: the first one added is
  // kept. Sorted once at the end, which costs far less than a lookup per
  // block when there are thousands.
  std::vector<ContainerBlock> take() {
    // The (offset, index) pairs are sorted so that blocks at one offset sit together, in the order
    // they were added. The backward scan below therefore meets the first-added copy first.
    std::vector<std::pair<std::uint64_t, std::size_t>> byOffset;
    byOffset.reserve(blocks_.size());
    for (std::size_t i = 0; i < blocks_.size(); ++i) byOffset.emplace_back(blocks_[i].offset, i);
    std::sort(byOffset.begin(), byOffset.end());
    std::vector<bool> repeated(blocks_.size(), false);
    bool anyRepeated = false;
    for (std::size_t k = 0; k < byOffset.size(); ++k) {
      const ContainerBlock& block = blocks_[byOffset[k].second];
      // Walks back only over earlier entries at the same offset. A block counts as repeated when
      // one of them has the same type and marker.
      for (std::size_t j = k; j-- > 0 && byOffset[j].first == block.offset;) {
        const ContainerBlock& earlier = blocks_[byOffset[j].second];
        if (earlier.type == block.type && earlier.marker == block.marker) {
          repeated[byOffset[k].second] = anyRepeated = true;
          break;
        }
      }
    }
    // Without repeats the list comes back as built. Otherwise the survivors keep their order of
    // addition.
    if (!anyRepeated) return std::move(blocks_);
    std::vector<ContainerBlock> kept;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      if (!repeated[i]) kept.push_back(std::move(blocks_[i]));
    }
    return kept;
  }

 private:
  BlockFileNames fileNames_;
  ByteView content_;
  std::vector<ContainerBlock> blocks_;
};

}  // namespace

ContainerAnalysis analyzeContainer(const std::string& fileName, ByteView content) {
  ContainerAnalysis analysis;
  analysis.sourceFileName = fileName;
  analysis.containerType = containerTypeOf(fileName);
  analysis.fileSize = content.size();
  analysis.headerHex = headerHexOf(content);
  analysis.headerAscii = headerAsciiOf(content);
  analysis.printableStrings = printableStringsOf(content);
  analysis.markers = findMarkers(content);

  std::vector<std::uint64_t> mthdOffsets;
  std::vector<std::uint64_t> sysexStarts;
  // Only the F0 43 pair has kind "binary". The markers are sorted by offset, so both offset lists
  // come out ascending, as the two searches require.
  for (const auto& hit : analysis.markers) {
    if (hit.marker == "MThd") mthdOffsets.push_back(hit.offset);
    if (hit.kind == "binary") sysexStarts.push_back(hit.offset);
  }
  const auto smfs = findEmbeddedSmfs(content, mthdOffsets);
  const auto sysex = findYamahaSysexFrames(content, sysexStarts);

  // An upper bound: each marker adds at most one block, in the sequence loop or the sound loop.
  BlockList blocks(fileName, content, smfs.size() + sysex.complete.size() + analysis.markers.size());
  for (const auto& smf : smfs) {
    // Confidence reflects how much was checked: 0.95 for a structurally complete MIDI file, 0.85
    // for a terminated SysEx frame.
    blocks.add(BlockType::embeddedStandardMidi, smf.offset, smf.length, 0.95, "MThd", BlockStatus::midiExportable);
  }
  for (const auto& frame : sysex.complete) {
    blocks.add(BlockType::yamahaSysex, frame.offset, frame.length, 0.85, "F0 43", BlockStatus::sysexExtracted);
  }
  bool sequenceMarkerFound = false;
  for (std::size_t k = 0; k < analysis.markers.size(); ++k) {
    const auto& hit = analysis.markers[k];
    // Prefetches the preview bytes of the marker eight entries ahead, so they are loaded by the
    // time add() reads them.
    if (k + kPrefetchAhead < analysis.markers.size()) {
      prefetchPreview(content, analysis.markers[k + kPrefetchAhead].offset);
    }
    if (!containsAny(hit.marker, kSequenceNeedles)) continue;
    sequenceMarkerFound = true;
    // 0.75 for markers containing "KSEQ" or "SEQALL" (such as "LM__KSEQ" or "SY80_SEQALL"), 0.55
    // for the others.
    const double confidence = contains(hit.marker, "KSEQ") || contains(hit.marker, "SEQALL") ? 0.75 : 0.55;
    // Lengths are measured against the full marker list, so any later hit, including an F0 43
    // pair, can end the block.
    blocks.add(blockTypeForMarker(hit.marker), hit.offset,
               estimateBlockLength(analysis.markers, hit.offset, content.size()), confidence, hit.marker,
               BlockStatus::sequenceSuspected);
  }
  std::size_t soundHits = 0;
  for (const auto& hit : analysis.markers) {
    if (soundHits == kMaximumSoundBlocks) break;
    if (!containsAny(hit.marker, kSoundNeedles)) continue;
    ++soundHits;
    // Four-letter markers such as "VCED" get 0.55, longer ones such as "VOICE" 0.45.
    const double confidence = hit.marker.size() == 4 ? 0.55 : 0.45;
    blocks.add(blockTypeForMarker(hit.marker), hit.offset,
               estimateBlockLength(analysis.markers, hit.offset, content.size()), confidence, hit.marker,
               BlockStatus::soundSuspected);
  }
  analysis.blocks = blocks.take();

  for (const auto offset : sysex.truncatedOffsets) {
    analysis.warnings.push_back("Truncated Yamaha SysEx candidate at offset " + std::to_string(offset) + ".");
  }
  // Warnings come in a fixed order: each truncated offset, then the no-blocks notice, then the
  // truncation count, then the pattern notice.
  if (analysis.blocks.empty()) analysis.warnings.emplace_back(kNoBlocksWarning);
  if (!sysex.truncatedOffsets.empty()) {
    analysis.warnings.push_back(std::to_string(sysex.truncatedOffsets.size()) +
                                " possible Yamaha SysEx starts had no matching F7 terminator.");
  }
  if (sequenceMarkerFound) analysis.warnings.push_back(kPatternWarning);

  // An embedded MIDI file decides the status even when sequence markers are also present.
  if (!smfs.empty()) {
    analysis.conversionStatus = "embedded MIDI found";
  } else if (sequenceMarkerFound) {
    analysis.conversionStatus = "sequence suspected, parser incomplete";
  } else {
    analysis.conversionStatus = "no song/sequence data found";
  }
  return analysis;
}

}  // namespace vexmoor
