/*
 * Derives file names for exported voice banks. A source path is cut to its last part and split at
 * its last dot. The stem has separators and control bytes replaced and is limited to 80 code
 * points. uniqueVoiceOutputNames gives each path one .syx name. On a case-insensitive clash it
 * falls back to the stem plus the upper-cased extension, then to numbered suffixes.
 * voiceExportFileNames derives the manifest and debug names from a bank name.
 */
#include "vexmoor/sysex/voice_names.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace vexmoor {
namespace {

constexpr std::size_t kStemCharacters = 80;

bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The bytes of the first `count` code points.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isUtf8Continuation(text[i])) continue;
    // Cuts at the lead byte of the next code point, so no character is split: a count of 2 on
    // "aéb" returns "aé".
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string upperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string lowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct SplitName {
  std::string stem;       // before the last dot; "source" when empty
  std::string extension;  // after it; empty without a dot
};

SplitName splitLastExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  SplitName split;
  split.stem = dot == std::string::npos ? name : name.substr(0, dot);
  if (dot != std::string::npos) split.extension = name.substr(dot + 1);
  if (split.stem.empty()) split.stem = "source";
  return split;
}

}  // namespace

std::string baseName(const std::string& path) {
  std::string last;
  std::string part;
  // The appended / flushes the last part. Empty parts from repeated or trailing separators are
  // skipped, so "a//b/" gives "b".
  for (const char c : path + "/") {
    if (c == '/' || c == '\\') {
      if (!part.empty()) last = part;
      part.clear();
    } else {
      part += c;
    }
  }
  return last.empty() ? "source" : last;
}

std::string safeFileStem(const std::string& text) {
  std::string safe = text;
  for (char& c : safe) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  // An empty or dots-only stem such as ".." becomes "source", since all_of is also true on an
  // empty string.
  if (std::all_of(safe.begin(), safe.end(), [](char c) { return c == '.'; })) return "source";
  return firstCharacters(safe, kStemCharacters);
}

std::map<std::string, std::string> uniqueVoiceOutputNames(const std::vector<std::string>& paths) {
  std::map<std::string, std::string> names;
  // Compared without letter case: VOICE.syx and voice.syx are one file on
  // the case-insensitive disks the packages are written to.
  std::set<std::string> taken;
  const auto take = [&](const std::string& path, const std::string& name) {
    // The set holds the lowercased name, while the map keeps the original case.
    if (!taken.insert(lowerAscii(name)).second) return false;
    names.emplace(path, name);
    return true;
  };
  for (const std::string& path : paths) {
    // A repeated path keeps its first name.
    if (names.count(path) != 0) continue;
    const SplitName split = splitLastExtension(baseName(path));
    if (take(path, safeFileStem(split.stem) + ".syx")) continue;
    const std::string longer =
        safeFileStem(split.extension.empty() ? split.stem : split.stem + " " + upperAscii(split.extension));
    if (take(path, longer + ".syx")) continue;
    for (std::size_t suffix = 2; !take(path, longer + "_" + std::to_string(suffix) + ".syx"); ++suffix) {
    }
  }
  return names;
}

VoiceExportFileNames voiceExportFileNames(const std::string& bankFileName) {
  std::string stem = bankFileName;
  if (stem.size() >= 4 && lowerAscii(stem.substr(stem.size() - 4)) == ".syx") stem.resize(stem.size() - 4);
  const std::string debugStem = safeFileStem(stem);
  // The manifest name keeps the bank name whole. The debug names use safeFileStem of the name with
  // .syx dropped case-insensitively, so Piano.SYX gives Piano.zi2da77-safe.decode.json.
  return {bankFileName + ".manifest.json", debugStem + ".zi2da77-safe.decode.json",
          debugStem + ".zi2da77-safe.decode.txt"};
}

}  // namespace vexmoor
