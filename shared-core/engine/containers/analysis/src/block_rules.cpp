/*
 * Maps marker strings to block types, estimates how long a marker's block runs, and builds the
 * file names blocks are extracted under. A type comes from the first rule whose needle occurs in
 * the marker. A length runs to the next marker more than 16 bytes on and is clamped. A name is the
 * container's sanitized stem plus type, zero-padded offset and an extension chosen by type.
 * BlockFileNames computes the stem once so that naming many blocks of one container repeats only
 * the per-block part.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "vexmoor/containers/container_blocks.hpp"

namespace vexmoor {
namespace {

// Unused slots of `needles` stay empty and are skipped. Rule order decides overlaps: "LM__NSEQ"
// contains both "NSEQ" and "SEQ", and the NSEQ rule comes first, so it gives embeddedNseq.
struct TypeRule {
  std::array<std::string_view, 4> needles;
  BlockType type;
};

// First rule with a needle contained in the marker wins.
constexpr std::array<TypeRule, 9> kTypeRules = {{
    {{"KSEQ", "SEQALL", "COM-KSEQ", "SY1_SEQ"}, BlockType::embeddedKseq},
    {{"NSEQ"}, BlockType::embeddedNseq},
    {{"ESEQ"}, BlockType::embeddedEseq},
    {{"PATTERN", "DRUM"}, BlockType::possiblePattern},
    {{"VOICE", "VCED", "VMEM", "ACED"}, BlockType::voiceData},
    {{"MULTI"}, BlockType::multiData},
    {{"PERFORM", "PCED", "PMEM"}, BlockType::performanceData},
    {{"SYSTEM", "SETUP"}, BlockType::systemSetup},
    {{"SONG", "SEQ"}, BlockType::possibleSequence},
}};

constexpr std::uint64_t kMinimumLength = 16;
constexpr std::uint64_t kMaximumLength = 65536;
// Markers within 16 bytes of the start are passed over, so a shorter hit inside the same text
// (such as "KSEQ" four bytes into "LM__KSEQ") does not end the block.
constexpr std::uint64_t kSteppedOver = 16;

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// The extension is dropped only when the dot is not the last character, and each run of other
// characters becomes one underscore. "My Song!.T01" gives "My_Song_"; ".T01" leaves nothing and
// gives "yamaha_block".
std::string stemOf(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < fileName.size()) fileName = fileName.substr(0, dot);
  std::string stem;
  for (std::size_t i = 0; i < fileName.size();) {
    if (isNameCharacter(fileName[i])) {
      stem.push_back(fileName[i++]);
      continue;
    }
    stem.push_back('_');
    while (i < fileName.size() && !isNameCharacter(fileName[i])) ++i;
  }
  return stem.empty() ? "yamaha_block" : stem;
}

// A MIDI file and a SysEx frame are extracted as what they are; the rest
// only as raw bytes.
const char* extensionOf(BlockType type) {
  switch (type) {
    case BlockType::embeddedStandardMidi:
      return "mid";
    case BlockType::yamahaSysex:
      return "syx";
    default:
      return "raw";
  }
}

}  // namespace

// Empty needles are skipped because find("") matches at position 0 of every marker.
BlockType blockTypeForMarker(std::string_view marker) {
  for (const auto& rule : kTypeRules) {
    for (const auto needle : rule.needles) {
      if (!needle.empty() && marker.find(needle) != std::string_view::npos) return rule.type;
    }
  }
  return BlockType::unknown;
}

std::uint64_t estimateBlockLength(const std::vector<ContainerMarker>& sortedMarkers, std::uint64_t start,
                                  std::uint64_t fileSize) {
  // Finds the first marker whose offset is greater than start + 16. With markers at 100, 104 and
  // 130 and start 100, the threshold is 116, so the block ends at 130 and is 30 bytes long.
  const auto next = std::upper_bound(sortedMarkers.begin(), sortedMarkers.end(), start + kSteppedOver,
                                     [](std::uint64_t at, const ContainerMarker& m) { return at < m.offset; });
  const std::uint64_t end = next == sortedMarkers.end() ? fileSize : next->offset;
  // A start at or past `fileSize` gives 0 rather than wrapping. After the clamp, a block near the
  // end of the file can report more bytes than remain, and one longer than 65536 bytes reports
  // 65536.
  const std::uint64_t length = end > start ? end - start : 0;
  return std::clamp(length, kMinimumLength, kMaximumLength);
}

BlockFileNames::BlockFileNames(std::string_view containerFileName) : stem_(stemOf(containerFileName)) {}

// Written into one string of the final size: a large container has
// thousands of blocks.
std::string BlockFileNames::of(BlockType type, std::uint64_t offset) const {
  static constexpr std::string_view kOffset = "_offset_";
  static constexpr std::size_t kDigits = 8;
  const std::string_view typeText = nameOf(type);
  char digits[20];
  // Base-10 digits. Twenty characters hold the largest 64-bit value, so the conversion always
  // fits.
  const std::size_t digitCount = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, offset).ptr - digits);
  // Offsets are padded to eight digits but never cut: 4660 becomes "00004660".
  const std::size_t padding = digitCount < kDigits ? kDigits - digitCount : 0;
  std::string name;
  // The extra 1 is the underscore after the stem, and the 4 is the dot plus the three-letter
  // extension.
  name.reserve(stem_.size() + 1 + typeText.size() + kOffset.size() + padding + digitCount + 4);
  name += stem_;
  name += '_';
  for (const char c : typeText) name += c == '-' ? '_' : c;
  name += kOffset;
  name.append(padding, '0');
  name.append(digits, digitCount);
  name += '.';
  name += extensionOf(type);
  return name;
}

// Rebuilds the stem on every call; BlockFileNames avoids that when naming many blocks.
std::string extractedBlockFileName(std::string_view containerFileName, BlockType type, std::uint64_t offset) {
  return BlockFileNames(containerFileName).of(type, offset);
}

}  // namespace vexmoor
