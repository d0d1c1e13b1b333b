#pragma once

#include <string>
#include <string_view>

#include "vexmoor/app/reply.hpp"

namespace vexmoor::cli {

// Compact JSON text printed with 2-space indentation, as the page's
// JSON.stringify(value, null, 2) would write it.
std::string pretty(std::string_view compactJson);

// A JSON object of named members that are JSON texts already.
std::string jsonObject(std::initializer_list<std::pair<const char*, std::string_view>> members);

}  // namespace vexmoor::cli
