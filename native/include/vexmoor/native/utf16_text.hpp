#pragma once

#include <string>
#include <string_view>

// Windows takes and gives text as UTF-16; everything above it is UTF-8.
// Converted by the system; what is not valid becomes U+FFFD.
namespace vexmoor::native {

std::wstring utf16Of(std::string_view utf8);
std::string utf8Of(std::wstring_view utf16);

}  // namespace vexmoor::native
