#pragma once

#include <string>
#include <string_view>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// The JSON arguments of the host's write_binary_file command,
// {"path":"…","bytes":[77,84,…]}: the bytes as a plain list of numbers, as
// the command bridge takes them. Built in one pass into one reserved text,
// so a file of n bytes costs O(n) whatever its size.
std::string hostWriteBinaryArguments(std::string_view path, ByteView bytes);

// The arguments of write_text_file, {"path":"…","contents":"…"}.
std::string hostWriteTextArguments(std::string_view path, std::string_view contents);

}  // namespace vexmoor
