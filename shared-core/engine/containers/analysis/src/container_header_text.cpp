/*
 * Text views of a container: its type from the file-name suffix, a hex dump and a dotted ASCII
 * dump of the first 512 bytes, and the distinct printable runs of the whole content. Each function
 * reads the content on its own, and they share only the printable test and the 512-byte header
 * cut.
 */
#include "vexmoor/containers/container_header_text.hpp"

#include <algorithm>
#include <unordered_set>

#include "vexmoor/common/hex.hpp"
#include "vexmoor/common/name_suffix.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kMinimumRun = 4;
constexpr std::size_t kMaximumStrings = 300;

// Printable means space through tilde.
bool isPrintable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// Content shorter than 512 bytes is taken whole.
ByteView headerOf(ByteView content) { return content.first(std::min(content.size(), kHeaderBytes)); }

}  // namespace

std::string containerTypeOf(std::string_view fileName) {
  // The suffixes are tried in the order T, J, K, M, and the first match wins.
  if (hasLetterDigitsSuffix(fileName, 'T')) return "all-data-t";
  if (hasLetterDigitsSuffix(fileName, 'J')) return "synth-all-j";
  if (hasLetterDigitsSuffix(fileName, 'K')) return "sequencer-all-k";
  if (hasLetterDigitsSuffix(fileName, 'M')) return "one-song-m";
  return "unknown";
}

std::string headerHexOf(ByteView content) { return hexBytesUpper(headerOf(content)); }

std::string headerAsciiOf(ByteView content) {
  std::string text;
  for (const auto byte : headerOf(content)) text.push_back(isPrintable(byte) ? static_cast<char>(byte) : '.');
  return text;
}

std::vector<std::string> printableStringsOf(ByteView content) {
  std::vector<std::string> strings;
  std::unordered_set<std::string> seen;
  std::size_t i = 0;
  // Stops once 300 distinct strings are collected, leaving the rest of the content unread.
  while (i < content.size() && strings.size() < kMaximumStrings) {
    if (!isPrintable(content[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < content.size() && isPrintable(content[i])) ++i;
    // `i` is already past the run, so a short run is dropped without rescanning. In "ab\0KSEQ",
    // "ab" is dropped and "KSEQ" kept.
    if (i - start < kMinimumRun) continue;
    std::string run(reinterpret_cast<const char*>(content.data() + start), i - start);
    // Repeated runs are not stored again and do not count toward the 300.
    if (seen.insert(run).second) strings.push_back(std::move(run));
  }
  return strings;
}

}  // namespace vexmoor
