#include "vexmoor/export/package_naming.hpp"

#include <algorithm>
#include <cstdio>

#include "utf8_units.hpp"
#include "vexmoor/common/name_suffix.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {
namespace {

bool isSeparator(char32_t c) { return c == U'/' || c == U'\\'; }

bool isReserved(char32_t c) {
  return c == U'<' || c == U'>' || c == U':' || c == U'"' || c == U'|' || c == U'?' || c == U'*' || c < 0x20;
}

// JavaScript's \s: the ECMAScript white space and line terminators.
bool isJsWhitespace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool isTrimmed(char32_t c) { return c == U'.' || c == U'_' || c == U'-' || isJsWhitespace(c); }

// Every maximal run of characters matching the predicate becomes one
// replacement character.
template <typename Predicate>
std::u32string replaceRuns(const std::u32string& text, Predicate inRun, char32_t replacement) {
  std::u32string out;
  out.reserve(text.size());
  bool previousInRun = false;
  for (const char32_t c : text) {
    const bool matches = inRun(c);
    if (!matches) {
      out.push_back(c);
    } else if (!previousInRun) {
      out.push_back(replacement);
    }
    previousInRun = matches;
  }
  return out;
}

bool isInvalidByte(char32_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// A name with bytes that are not UTF-8 is written as UTF-8 with each such
// byte as "%XX"; its own "%" signs become "%25", so two such names never
// meet. A name that is all UTF-8 is written unchanged.
std::string encodeName(const std::u32string& units) {
  if (std::none_of(units.begin(), units.end(), isInvalidByte)) return encodeUtf8Units(units);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u32string escaped;
  for (const char32_t c : units) {
    if (isInvalidByte(c) || c == U'%') {
      const unsigned byte = isInvalidByte(c) ? static_cast<unsigned>(c - 0xDC00) : 0x25U;
      escaped += {U'%', static_cast<char32_t>(kHex[byte >> 4]), static_cast<char32_t>(kHex[byte & 0xF])};
    } else {
      escaped.push_back(c);
    }
  }
  return encodeUtf8Units(escaped);
}

constexpr std::size_t kMaxKeptExtensionBytes = 16;

std::size_t utf8Bytes(char32_t c) {
  if (c >= 0xDC80 && c <= 0xDCFF) return 1;  // a byte that is not UTF-8, written back as itself
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  return c < 0x10000 ? 3 : 4;
}

// The longest start of `text` that takes at most `maxBytes` bytes and ends
// with no character a name may not end with.
std::string cutAtCharacter(std::string_view text, std::size_t maxBytes) {
  const std::u32string units = decodeUtf8Units(text);
  std::size_t count = 0;
  for (std::size_t used = 0; count < units.size() && used + utf8Bytes(units[count]) <= maxBytes; ++count) {
    used += utf8Bytes(units[count]);
  }
  while (count > 0 && isTrimmed(units[count - 1])) --count;
  return encodeUtf8Units(std::u32string_view(units).substr(0, count));
}

char32_t upperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; }

// Windows' device names, which name a device instead of a file in any
// folder, in any letter case and with any extension.
bool isDeviceName(std::u32string_view word) {
  std::u32string upper(word);
  for (char32_t& c : upper) c = upperAscii(c);
  if (upper == U"CON" || upper == U"PRN" || upper == U"AUX" || upper == U"NUL") return true;
  if (upper.size() != 4 || (upper.substr(0, 3) != U"COM" && upper.substr(0, 3) != U"LPT")) return false;
  const char32_t n = upper[3];
  return (n >= U'0' && n <= U'9') || n == U'\u00B9' || n == U'\u00B2' || n == U'\u00B3';
}

// Windows reads a name as a device when the part before its first dot,
// spaces at its end aside, is a device name: "_" after that part makes it
// a file name again ("CON" gives "CON_", "nul.txt" "nul_.txt").
void keepClearOfDeviceNames(std::u32string& name) {
  std::size_t end = std::min(name.find(U'.'), name.size());
  while (end > 0 && name[end - 1] == U' ') --end;
  if (isDeviceName(std::u32string_view(name).substr(0, end))) name.insert(end, 1, U'_');
}

}  // namespace

std::string sanitizeName(std::string_view text) {
  std::u32string units = decodeUtf8Units(text);
  units = replaceRuns(units, isSeparator, U'_');
  units = replaceRuns(units, isReserved, U'_');
  units = replaceRuns(units, isJsWhitespace, U' ');
  units = replaceRuns(units, [](char32_t c) { return c == U'_'; }, U'_');

  std::size_t begin = 0;
  std::size_t end = units.size();
  while (begin < end && isTrimmed(units[begin])) ++begin;
  while (end > begin && isTrimmed(units[end - 1])) --end;
  if (begin == end) return "unnamed";
  units = units.substr(begin, end - begin);
  keepClearOfDeviceNames(units);
  return encodeName(units);
}

std::string fitName(std::string_view safeName, std::string_view suffix, std::size_t maxBytes) {
  const std::size_t dot = safeName.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  std::string_view stem = hasExtension ? safeName.substr(0, dot) : safeName;
  std::string_view extension = hasExtension ? safeName.substr(dot) : std::string_view();
  if (!suffix.empty()) {
    while (stem.size() > 1 && stem.back() == '_') stem.remove_suffix(1);
  }
  if (stem.size() + suffix.size() + extension.size() <= maxBytes) {
    return std::string(stem) + std::string(suffix) + std::string(extension);
  }
  if (extension.size() > kMaxKeptExtensionBytes) {
    stem = safeName;
    extension = {};
  }
  const std::size_t kept = suffix.size() + extension.size();
  return cutAtCharacter(stem, maxBytes > kept ? maxBytes - kept : 0) + std::string(suffix) + std::string(extension);
}

std::vector<std::string> sanitizeRelativePath(std::string_view path) {
  std::vector<std::string> components;
  std::size_t pieceStart = 0;
  std::size_t i = 0;
  while (true) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      components.push_back(sanitizeName(path.substr(pieceStart, i - pieceStart)));
      if (i == path.size()) break;
      while (i < path.size() && (path[i] == '/' || path[i] == '\\')) ++i;
      pieceStart = i;
      if (i == path.size()) {
        components.push_back(sanitizeName({}));
        break;
      }
    } else {
      ++i;
    }
  }
  return components;
}

std::string packageFolderName(UnixMillis now) {
  const UtcDateTime t = utcDateTime(now);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Vexmoor_%04lld-%02d-%02d_%02d-%02d-%02d", static_cast<long long>(t.year),
                t.month, t.day, t.hour, t.minute, t.second);
  return buffer;
}

std::string packageFolderCandidate(std::string_view name, int attempt) {
  if (attempt <= 1) return std::string(name);
  return std::string(name) + "_" + std::to_string(attempt);
}

std::string generatePackageName(std::uint64_t counter, UnixMillis now) {
  const UtcDateTime t = utcDateTime(now);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Disk_%03llu_%04lld-%02d-%02d_%02d-%02d-%02d",
                static_cast<unsigned long long>(counter), static_cast<long long>(t.year), t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

std::string midiOutputNameFor(std::string_view fileName) {
  std::string name = sanitizeName(fileName);
  if (isMidiName(name)) return name;
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".mid";
}

KxxDebugNames kxxDebugNamesFor(std::string_view cleanMidiName) {
  std::string_view base = cleanMidiName;
  if (endsWithIgnoringCase(base, ".midi")) {
    base.remove_suffix(5);
  } else if (endsWithIgnoringCase(base, ".mid")) {
    base.remove_suffix(4);
  }
  const std::string text(base);
  return {text + ".decode.json", text + ".decode.txt"};
}

std::string packageFilePath(std::string_view packagePath, std::string_view relativePath) {
  std::string full(packagePath);
  for (const auto& component : sanitizeRelativePath(relativePath)) {
    full += '/';
    full += component;
  }
  return full;
}

}  // namespace vexmoor
