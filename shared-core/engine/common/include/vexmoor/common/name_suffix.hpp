#pragma once

#include <string_view>

namespace vexmoor {

// The SY disk-file codes: a letter in either ASCII case, then exactly two
// ASCII digits.

// True when the text is such a code, as in an extension T01 or k12.
bool isLetterDigitsCode(std::string_view text, char letter);

// True when the name ends with a dot and such a code, as in SONG.T01 or song.k12.
bool hasLetterDigitsSuffix(std::string_view name, char letter);

// True when the name ends with the suffix, ASCII letters in either case.
bool endsWithIgnoringCase(std::string_view name, std::string_view suffix);

}  // namespace vexmoor
