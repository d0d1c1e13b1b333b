#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The 8.3 names a writer gives files in one folder, and a volume's label:
// upper case, only the characters MS-DOS allows, no long-name entries.
namespace vexmoor::fat {

// One short name per given name, in the same order, no two alike:
// "SONG.T01". A name that already is 8.3 (in either case) keeps it, unless
// an earlier name took it; any other becomes the first six characters of
// its name, "~" and the lowest free number, with the first three of its
// extension: "MYSONG~1.T01". Earlier names win.
std::vector<std::string> shortNamesFor(const std::vector<std::string>& names);

// The 11 bytes of a directory entry's name: base and extension padded with
// spaces.
std::array<std::uint8_t, 11> entryName(const std::string& shortName);

// The 11 bytes of a volume label's entry: the label padded with spaces.
std::array<std::uint8_t, 11> labelEntryName(const std::string& label);

// A label a volume may carry: upper case, at most 11 characters, the
// characters a short name allows and spaces, no trailing spaces; empty for
// none.
std::string volumeLabelOf(const std::string& label);

}  // namespace vexmoor::fat
