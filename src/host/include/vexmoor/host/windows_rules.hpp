#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Rules of the Windows platform layer that are plain text work, kept apart
// so they are tested on any machine.
namespace vexmoor::host {

// Explorer wants backslashes: every "/" becomes "\".
std::string toWindowsPath(std::string_view path);

// "exit code: 3"; a code with its top bit set (an NTSTATUS such as
// 0xc0000005) reads "exit code: 0xc0000005".
std::string exitStatusText(std::uint32_t code);

// Only "https://" or "http://" exactly, byte for byte, at the very start.
bool isWebUrl(std::string_view url);

}  // namespace vexmoor::host
