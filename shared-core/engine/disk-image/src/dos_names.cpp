/*
 * Reads the names a FAT directory entry holds: the 8.3 name from its first 11 bytes and flag byte
 * 12, and the VFAT long name that LongNameParts assembles from preceding 0x0F entries. add takes
 * those entries as met, starting with the one flagged 0x40, and takeFor matches them to the short
 * entry. Any break in that sequence resets the gathered parts.
 */
#include "dos_names.hpp"

namespace vexmoor::fat {
namespace {

constexpr std::uint8_t kLowerBase = 0x08;
constexpr std::uint8_t kLowerExtension = 0x10;

// Maps bytes outside printable ASCII to "_" and lowers A-Z when the case flag asks, then drops the
// trailing space padding, so "SONG    " becomes "SONG".
std::string field(ByteView entry, std::size_t from, std::size_t length, bool lower) {
  std::string text;
  for (std::size_t i = from; i < from + length; ++i) {
    std::uint8_t c = entry[i];
    if (i == 0 && c == 0x05) c = 0xE5;  // 0x05 stands for a name beginning with 0xE5
    if (c < 0x20 || c > 0x7E) c = '_';
    if (lower && c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c - 'A' + 'a');
    text.push_back(static_cast<char>(c));
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Code points below 0x80, 0x800 and 0x10000 take one, two and three bytes; the rest take four.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string utf8Of(const std::u16string& units) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace

std::string shortName(ByteView entry) {
  const std::uint8_t flags = entry[12];
  const std::string base = field(entry, 0, 8, (flags & kLowerBase) != 0);
  const std::string extension = field(entry, 8, 3, (flags & kLowerExtension) != 0);
  return extension.empty() ? base : base + "." + extension;
}

// Rotates the sum right by one bit and adds each of the 11 name bytes, modulo 256; long-name
// entries carry this value to tie them to their short entry.
std::uint8_t shortNameChecksum(ByteView entry) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < 11; ++i) {
    sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + entry[i]);
  }
  return sum;
}

void LongNameParts::add(ByteView entry) {
  const std::uint8_t sequence = entry[0];
  const std::uint32_t number = sequence & 0x1F;
  // The low five bits number the part from 1; zero, or a number past the 20 slots, drops
  // everything gathered.
  if (number == 0 || number > parts_.size()) {
    clear();
    return;
  }
  // Bit 0x40 marks the first part met, which is the name's last: it starts a new set and fixes the
  // count and the checksum at byte 13 that every later part must repeat.
  if ((sequence & 0x40) != 0) {
    clear();
    count_ = number;
    checksum_ = entry[13];
  } else if (count_ == 0 || number > count_ || entry[13] != checksum_) {
    clear();
    return;
  }
  std::u16string part;
  // Each entry holds up to 13 little-endian UTF-16 units at these offsets, ending early at a
  // 0x0000 terminator.
  static constexpr std::size_t offsets[] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
  for (const std::size_t at : offsets) {
    const char16_t unit = static_cast<char16_t>(entry[at] | (entry[at + 1] << 8));
    if (unit == 0x0000) break;
    part.push_back(unit);
  }
  parts_[number - 1] = std::move(part);
  seen_ |= 1u << (number - 1);
}

// Stale strings in parts_ stay, but add overwrites a slot before its seen_ bit lets takeFor use
// it.
void LongNameParts::clear() {
  count_ = 0;
  seen_ = 0;
}

std::optional<std::string> LongNameParts::takeFor(ByteView shortEntry) {
  // Complete means parts 1 through count all arrived (count 3 needs seen_ == 0b111) and the
  // checksum matches this short entry.
  const bool complete = count_ != 0 && seen_ == (1u << count_) - 1 && checksum_ == shortNameChecksum(shortEntry);
  std::optional<std::string> name;
  if (complete) {
    std::u16string units;
    for (std::uint32_t i = 0; i < count_; ++i) units += parts_[i];
    // Padding after the terminator is 0xFFFF.
    while (!units.empty() && units.back() == 0xFFFF) units.pop_back();
    if (!units.empty()) name = utf8Of(units);
  }
  clear();
  return name;
}

// Works per byte, so UTF-8 sequences, whose bytes are all 0x80 or above, pass through unchanged.
std::string safeComponent(std::string name) {
  for (char& c : name) {
    if (c == '/' || c == '\\' || (static_cast<unsigned char>(c) < 0x20)) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return "_";
  return name;
}

}  // namespace vexmoor::fat
