#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor {

// "all-data-t", "synth-all-j", "sequencer-all-k", "one-song-m" or "unknown",
// from the name's suffix (letter in either case, two ASCII digits).
std::string containerTypeOf(std::string_view fileName);

// The first 512 bytes as "F0 43 …".
std::string headerHexOf(ByteView content);

// The first 512 bytes, printable ASCII as itself and every other byte as ".".
std::string headerAsciiOf(ByteView content);

// Distinct runs of at least 4 printable ASCII bytes, in order of first
// occurrence, at most 300.
std::vector<std::string> printableStringsOf(ByteView content);

}  // namespace vexmoor
