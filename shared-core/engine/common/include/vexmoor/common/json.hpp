#pragma once

#include <nlohmann/json.hpp>

namespace vexmoor {

// Records keep the field order in which they are built.
using Json = nlohmann::ordered_json;

}  // namespace vexmoor
