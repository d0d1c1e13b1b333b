#pragma once

// The keys of a JSON object in their order, for field-order checks.

#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"

namespace vexmoor::testing {

inline std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace vexmoor::testing
