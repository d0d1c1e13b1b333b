#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

namespace vexmoor {

// Records keep the field order in which they are built.
using Json = nlohmann::ordered_json;

// An object with room for `keys` fields. An ordered object keeps its fields
// in a vector of pairs whose keys are constant, so each time it grows it
// copies every field it holds, whole subtrees included.
inline Json jsonObject(std::size_t keys) {
  Json json = Json::object();
  json.get_ref<Json::object_t&>().reserve(keys);
  return json;
}

}  // namespace vexmoor
