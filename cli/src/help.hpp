#pragma once

#include <optional>
#include <string>
#include <string_view>

// The command line's own words: `vexmoor-cli --help` prints them all, and its
// manual page is made from that text (help2man), so both always agree.
namespace vexmoor::cli {

std::string programHelp();
// One command's usage, description and options; nothing for an unknown name.
std::optional<std::string> commandHelp(std::string_view command);
std::string versionText();

}  // namespace vexmoor::cli
