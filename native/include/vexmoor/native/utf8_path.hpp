#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vexmoor::native {

// A path from UTF-8 text, on every system: a std::string would be read in
// Windows' ANSI code page, so "Диск" or "Café" would name another file.
// (path::string() already answers UTF-8 there.)
inline std::filesystem::path utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace vexmoor::native
