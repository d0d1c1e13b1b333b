#include "json_output.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vexmoor::cli {

std::string pretty(std::string_view compactJson) {
  const app::Reply reply = app::prettyJson(compactJson);
  if (!reply.ok) throw std::runtime_error(reply.error);
  return reply.json;
}

std::string jsonObject(std::initializer_list<std::pair<const char*, std::string_view>> members) {
  std::string object = "{";
  for (const auto& [name, json] : members) {
    if (object.size() > 1) object += ",";
    object += nlohmann::json(name).dump() + ":";
    object += json;
  }
  return object + "}";
}

}  // namespace vexmoor::cli
