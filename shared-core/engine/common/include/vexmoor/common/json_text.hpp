#pragma once

#include <string>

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

}  // namespace vexmoor
