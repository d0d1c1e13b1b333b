#pragma once

#include <string>
#include <string_view>

#include "vexmoor/common/json.hpp"

namespace vexmoor {

// A number as JavaScript's Number.prototype.toString prints it:
// shortest round-trip digits, "1e-7", "1e+21", "0.85", "3", "-0".
std::string jsNumberText(double value);

// JSON text as JavaScript's JSON.stringify(value, null, indent) writes it:
// numbers as above, non-ASCII characters unescaped, empty lists and objects
// as [] and {}. An indent of 0 gives the compact form. Invalid UTF-8 in
// strings is replaced by U+FFFD rather than failing.
std::string jsonText(const Json& value, int indent = 2);

// The same text appended to `out` as it stands `depth` levels deep: every
// line after the first indented by `indent` × `depth` more spaces.
void appendJsonText(std::string& out, const Json& value, int indent, int depth);

// A JSON string as jsonText writes it.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace vexmoor
