#pragma once

#include <string>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_text.hpp"

namespace vexmoor::app {

// Records leave the interface compact, as JSON.stringify writes them.
inline std::string compactJson(const Json& json) { return jsonText(json, 0); }

}  // namespace vexmoor::app
