/*
 * ASCII-only, case-insensitive tests on the end of a file name.
 */
#include "name_suffix.hpp"

namespace vexmoor {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool hasLetterDigitsSuffix(std::string_view name, char letter) {
  // For SONG.T01 the last four characters are .T01 and pass; SONG.T1 gives G.T1 and SONG.T001
  // gives T001, and both fail.
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && asciiLower(tail[1]) == asciiLower(letter) && isAsciiDigit(tail[2]) &&
         isAsciiDigit(tail[3]);
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  // An empty suffix matches every name.
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (asciiLower(tail[i]) != asciiLower(suffix[i])) return false;
  }
  return true;
}

}  // namespace vexmoor
