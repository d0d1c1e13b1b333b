#pragma once

#include <string_view>

namespace vexmoor {

// True when the name ends with a dot, the given letter (either case) and
// exactly two ASCII digits, as in SONG.T01 or song.k12.
bool hasLetterDigitsSuffix(std::string_view name, char letter);

// True when the name ends with the suffix, ASCII letters in either case.
bool endsWithIgnoringCase(std::string_view name, std::string_view suffix);

}  // namespace vexmoor
