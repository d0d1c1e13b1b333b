#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor {

// One hit of a known marker: an ASCII marker string, or the binary pair F0 43.
struct ContainerMarker {
  std::string marker;
  std::uint64_t offset = 0;
  std::string kind;  // "ascii" or "binary"
};

// Something recognised inside an All Data container.
struct ContainerBlock {
  std::string type;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // estimated for marker blocks; may run past the end
  double confidence = 0;
  std::string marker;
  std::string rawPreview;
  std::string extractedFileName;
  std::string status;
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

Json toJson(const ContainerMarker& marker);
Json toJson(const ContainerBlock& block);
Json toJson(const ContainerAnalysis& analysis);
template <>
Parsed<ContainerMarker> fromJson<ContainerMarker>(const Json& json);
template <>
Parsed<ContainerBlock> fromJson<ContainerBlock>(const Json& json);
template <>
Parsed<ContainerAnalysis> fromJson<ContainerAnalysis>(const Json& json);

// Searches the whole content for markers, SysEx frames and embedded MIDI
// files. Never fails; the content is only read.
ContainerAnalysis analyzeContainer(const std::string& fileName, ByteView content);

}  // namespace vexmoor
