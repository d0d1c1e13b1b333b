#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"

namespace vexmoor {

// One hit of a known marker: an ASCII marker string, or the binary pair F0 43.
struct ContainerMarker {
  std::string marker;
  std::uint64_t offset = 0;
  std::string kind;  // "ascii" or "binary"
};

// What a block holds, as far as its frame or marker tells: an embedded MIDI
// file, a SysEx frame, or the kind of data area a marker names.
enum class BlockType : std::uint8_t {
  embeddedStandardMidi,
  yamahaSysex,
  embeddedKseq,
  embeddedNseq,
  embeddedEseq,
  possiblePattern,
  voiceData,
  multiData,
  performanceData,
  systemSetup,
  possibleSequence,
  unknown,
};
inline constexpr std::string_view kBlockTypeNames[] = {
    "embedded-standard-midi", "yamaha-sysex",     "embedded-kseq", "embedded-nseq",
    "embedded-eseq",          "possible-pattern", "voice-data",    "multi-data",
    "performance-data",       "system-setup",     "possible-sequence", "unknown"};
constexpr std::span<const std::string_view> enumNames(BlockType) { return kBlockTypeNames; }

// One sentence per family of blocks: embedded MIDI files, SysEx frames,
// sequence markers, and sound and system markers.
enum class BlockStatus : std::uint8_t { midiExportable, sysexExtracted, sequenceSuspected, soundSuspected };
inline constexpr std::string_view kBlockStatusNames[] = {
    "embedded MIDI exported if package/export workflow is used", "Yamaha SysEx candidate extracted",
    "sequence suspected, parser incomplete", "sound/performance/system data suspected"};
constexpr std::span<const std::string_view> enumNames(BlockStatus) { return kBlockStatusNames; }

// Something recognised inside an All Data container.
struct ContainerBlock {
  BlockType type = BlockType::unknown;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // estimated for marker blocks; may run past the end
  double confidence = 0;
  std::string marker;
  std::string rawPreview;
  std::string extractedFileName;
  BlockStatus status = BlockStatus::sequenceSuspected;
};

// A container in which nothing was recognised; an export, which copies no
// original, says so in its own words.
inline constexpr std::string_view kNoBlocksWarning =
    "No embedded MIDI, SysEx, or known Yamaha sequence markers were found; container still preserved for future "
    "reverse engineering.";

// What the search of one All Data container found.
struct ContainerAnalysis {
  std::string sourceFileName;
  std::string containerType;
  std::uint64_t fileSize = 0;
  std::string headerHex;
  std::string headerAscii;
  std::vector<std::string> printableStrings;
  std::vector<ContainerMarker> markers;
  std::vector<ContainerBlock> blocks;
  std::vector<std::string> warnings;
  std::string conversionStatus;
};

template <class V, FieldsOf<ContainerMarker> R>
void fields(V& v, R& r) {
  v.field("marker", r.marker);
  v.field("offset", r.offset);
  v.field("kind", r.kind);
}

template <class V, FieldsOf<ContainerBlock> R>
void fields(V& v, R& r) {
  v.field("type", r.type);
  v.field("offset", r.offset);
  v.field("length", r.length);
  v.field("confidence", r.confidence);
  v.field("marker", r.marker);
  v.field("rawPreview", r.rawPreview);
  v.field("extractedFileName", r.extractedFileName);
  v.field("status", r.status);
}

template <class V, FieldsOf<ContainerAnalysis> R>
void fields(V& v, R& r) {
  v.field("sourceFileName", r.sourceFileName);
  v.field("containerType", r.containerType);
  v.field("fileSize", r.fileSize);
  v.field("headerHex", r.headerHex);
  v.field("headerAscii", r.headerAscii);
  v.field("printableStrings", r.printableStrings);
  v.field("markers", r.markers);
  v.field("blocks", r.blocks);
  v.field("warnings", r.warnings);
  v.field("conversionStatus", r.conversionStatus);
}

// Searches the whole content for markers, SysEx frames and embedded MIDI
// files. Never fails; the content is only read.
ContainerAnalysis analyzeContainer(const std::string& fileName, ByteView content);

}  // namespace vexmoor
