/*
 * ASCII-only, locale-free name tests for the letter-plus-two-digits codes and for case-insensitive
 * endings; non-ASCII bytes compare exactly as they are.
 */
#include "vexmoor/common/name_suffix.hpp"

namespace vexmoor {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isLetterDigitsCode(std::string_view text, char letter) {
  return text.size() == 3 && asciiLower(text[0]) == asciiLower(letter) && isAsciiDigit(text[1]) &&
         isAsciiDigit(text[2]);
}

bool hasLetterDigitsSuffix(std::string_view name, char letter) {
  // The size check keeps the index in range. "SONG.T01" passes with 'T', and ".T01" alone also
  // passes, since no stem is required.
  return name.size() >= 4 && name[name.size() - 4] == '.' && isLetterDigitsCode(name.substr(name.size() - 3), letter);
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (asciiLower(tail[i]) != asciiLower(suffix[i])) return false;
  }
  return true;
}

}  // namespace vexmoor
