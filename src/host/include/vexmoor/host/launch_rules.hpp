#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the host hands to other programs (the file manager, the browser, the
// mail and telephone programs) and how their answers read, on every system.
// Plain text work, so it is tested on any machine.
namespace vexmoor::host {

// Explorer wants backslashes: every "/" becomes "\".
std::string toWindowsPath(std::string_view path);

// "exit code: 3"; a code with its top bit set (an NTSTATUS such as
// 0xc0000005) reads "exit code: 0xc0000005".
std::string exitStatusText(std::uint32_t code);

// Only "https://" or "http://" exactly, byte for byte, at the very start.
bool isWebUrl(std::string_view url);

// A link the user clicked that the system may open: a web link, or a
// "tel:" or "mailto:" link (lower case, at the very start). No other scheme
// leaves the page.
bool isSystemLink(std::string_view url);

}  // namespace vexmoor::host
