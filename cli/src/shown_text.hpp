#pragma once

#include <string>
#include <string_view>

namespace vexmoor::cli {

// A text as a terminal line may show it: control characters (a line feed,
// an escape sequence) written as visible escapes ("\n", "\x1b"), so a file
// name can neither forge a line nor drive the terminal.
std::string shownText(std::string_view text);

}  // namespace vexmoor::cli
