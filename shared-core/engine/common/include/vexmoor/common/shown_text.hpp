#pragma once

#include <string>
#include <string_view>

namespace vexmoor {

// A text as one line of a log, a text report or a terminal shows it:
// control characters (a line feed, an escape sequence) written as visible
// escapes ("\n", "\x1b"), so a file name can neither forge a line nor drive
// the terminal. Text without control characters is unchanged, so a line
// shown twice reads the same.
std::string shownText(std::string_view text);

}  // namespace vexmoor
