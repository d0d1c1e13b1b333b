#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/utc_time.hpp"

// Names of a package and of everything written inside it. Every file and
// folder name a package action writes passes through these, so no output
// can leave the package folder or carry a character Windows refuses.
namespace vexmoor {

// A safe file or folder name: separators, reserved characters and control
// characters become "_", whitespace runs become one space, leading and
// trailing dots, underscores, hyphens and spaces go; "unnamed" when nothing
// is left; a Windows device name before the first dot gets "_" after it
// ("CON" gives "CON_", "com1.mid" "com1_.mid"), on every system, since a
// package is copied between them. Works on code points. The name is always UTF-8: a byte that is not
// is written "%XX" (hex, upper case), and in such a name "%" itself is "%25".
std::string sanitizeName(std::string_view text);

// The longest file or folder name the usual file systems accept, in bytes.
constexpr std::size_t kMaxNameBytes = 255;

// A safe name with `suffix` put before its extension (the last "." and what
// follows, unless the dot leads the name), cut to at most `maxBytes` bytes:
// when it is too long, the part before an extension of at most 16 bytes (or
// the whole name, when the extension is longer) is cut at a character
// boundary, and dots, underscores, hyphens and spaces at the cut go, so the
// result is still safe. With a suffix, underscores before it go as well
// ("a_" and "_2" give "a_2", not "a__2", which is not a safe name).
std::string fitName(std::string_view safeName, std::string_view suffix, std::size_t maxBytes);

// The path split at every run of "/" and "\", each piece made safe. Never
// empty, and no component is "", "." or "..".
std::vector<std::string> sanitizeRelativePath(std::string_view path);

// A new package folder's name: "Vexmoor_YYYY-MM-DD_HH-MM-SS" for a UTC moment.
std::string packageFolderName(UnixMillis now);

// The name to try for a package folder on attempt 1, 2, 3, ... when the
// earlier ones are taken: the name itself, then "{name}_2", "{name}_3", ...
std::string packageFolderCandidate(std::string_view name, int attempt);

// "Disk_{index}_{timestamp}": the counter padded to three digits or more and
// the UTC time as year-month-day_hour-minute-second.
std::string generatePackageName(std::uint64_t counter, UnixMillis now);

// The name under "midi/" for a Standard MIDI copy or a converted KSEQ
// candidate: the safe name, ending in ".mid" unless it already ends in
// ".mid" or ".midi".
std::string midiOutputNameFor(std::string_view fileName);

struct KxxDebugNames {
  std::string json;  // "{base}.decode.json"
  std::string text;  // "{base}.decode.txt"
};

// The debug file names of a converted Kxx file, from its clean MIDI name.
KxxDebugNames kxxDebugNamesFor(std::string_view cleanMidiName);

// The full path handed to the writer: the package path, then the safe
// components of the relative path, joined with "/".
std::string packageFilePath(std::string_view packagePath, std::string_view relativePath);

}  // namespace vexmoor
