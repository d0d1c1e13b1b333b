#include "dos_short_names.hpp"

#include <set>
#include <string_view>

namespace vexmoor::fat {
namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr char kReplacement = '_';

bool isShortNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name in upper case with every other character a short name may not
// hold as "_", one per UTF-8 character; spaces and dots are kept for the
// caller to judge.
std::string upperCharacters(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) {
      // A UTF-8 lead byte and its continuation bytes stand for one character.
      while (i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) ++i;
      out.push_back(kReplacement);
      continue;
    }
    const char c = upper(static_cast<char>(byte));
    out.push_back(c == ' ' || c == '.' || isShortNameCharacter(c) ? c : kReplacement);
  }
  return out;
}

std::string upperAscii(std::string_view name) {
  std::string out;
  for (const char c : name) out.push_back(upper(c));
  return out;
}

// "SONG.T01": a base of one to eight characters, a dot and one to three
// more, or the base alone.
bool isShortName(std::string_view name) {
  const auto dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > kBaseLength || extension.size() > kExtensionLength) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  const auto allowed = [](std::string_view part) {
    for (const char c : part) {
      if (!isShortNameCharacter(c)) return false;
    }
    return true;
  };
  return allowed(base) && allowed(extension);
}

struct Parts {
  std::string base;
  std::string extension;
};

// What a name that is not 8.3 keeps: cut at its last dot, without spaces,
// leading dots or the dots inside the base.
Parts partsOf(const std::string& name) {
  const std::string characters = upperCharacters(name);
  const auto firstKept = characters.find_first_not_of(". ");
  const std::string_view kept =
      firstKept == std::string::npos ? std::string_view() : std::string_view(characters).substr(firstKept);
  const auto dot = kept.rfind('.');
  Parts parts;
  for (const char c : kept.substr(0, dot)) {
    if (c != ' ' && c != '.') parts.base.push_back(c);
  }
  if (dot != std::string_view::npos) {
    for (const char c : kept.substr(dot + 1)) {
      if (c != ' ') parts.extension.push_back(c);
    }
  }
  if (parts.base.empty()) parts.base = std::string(1, kReplacement);
  return parts;
}

std::string numbered(const Parts& parts, int number) {
  const std::string tail = "~" + std::to_string(number);
  const std::string base = parts.base.substr(0, kBaseLength - tail.size()) + tail;
  const std::string extension = parts.extension.substr(0, kExtensionLength);
  return extension.empty() ? base : base + "." + extension;
}

}  // namespace

std::vector<std::string> shortNamesFor(const std::vector<std::string>& names) {
  std::vector<std::string> shortNames(names.size());
  std::set<std::string> taken;
  // Names that are 8.3 first, so that no numbered name takes one of them.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = upperAscii(names[i]);
    if (isShortName(name) && taken.insert(name).second) shortNames[i] = name;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!shortNames[i].empty()) continue;
    const Parts parts = partsOf(names[i]);
    int number = 1;
    while (!taken.insert(numbered(parts, number)).second) ++number;
    shortNames[i] = numbered(parts, number);
  }
  return shortNames;
}

std::array<std::uint8_t, 11> entryName(const std::string& shortName) {
  std::array<std::uint8_t, 11> field;
  field.fill(' ');
  const auto dot = shortName.find('.');
  const std::string base = shortName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : shortName.substr(dot + 1);
  for (std::size_t i = 0; i < base.size() && i < kBaseLength; ++i) field[i] = static_cast<std::uint8_t>(base[i]);
  for (std::size_t i = 0; i < extension.size() && i < kExtensionLength; ++i) {
    field[kBaseLength + i] = static_cast<std::uint8_t>(extension[i]);
  }
  return field;
}

std::array<std::uint8_t, 11> labelEntryName(const std::string& label) {
  std::array<std::uint8_t, 11> field;
  field.fill(' ');
  for (std::size_t i = 0; i < label.size() && i < field.size(); ++i) field[i] = static_cast<std::uint8_t>(label[i]);
  return field;
}

std::string volumeLabelOf(const std::string& label) {
  std::string out;
  for (const char c : upperCharacters(label)) out.push_back(c == '.' ? kReplacement : c);
  if (out.size() > kBaseLength + kExtensionLength) out.resize(kBaseLength + kExtensionLength);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace vexmoor::fat
