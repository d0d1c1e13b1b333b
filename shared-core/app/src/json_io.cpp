/*
 * Reads front-end JSON with error reporting that keeps only the first failure. parseJson parses
 * without throwing. JsonReader wraps one top-level object; each typed getter returns a default
 * after any failure and records "what.key: why" once, so a caller can read every field and check
 * for failure at the end.
 */
#include "json_io.hpp"

namespace vexmoor::app {

std::optional<Json> parseJson(std::string_view text, const std::string& what, std::string& error) {
  // Passing false for exceptions makes a parse error yield a discarded value instead of throwing.
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    error = what + ": not valid JSON";
    return std::nullopt;
  }
  return json;
}

JsonReader::JsonReader(std::string_view text, std::string what) : what_(std::move(what)) {
  std::optional<Json> json = parseJson(text, what_, error_);
  if (!json) return;
  if (!json->is_object()) {
    error_ = what_ + ": expected an object";
    return;
  }
  object_ = std::move(*json);
}

void JsonReader::fail(const char* key, const std::string& why) {
  // Only the first failure is kept, so later reads of other keys cannot overwrite the reason.
  if (error_.empty()) error_ = what_ + "." + key + ": " + why;
}

const Json* JsonReader::field(const char* key, bool required) {
  // Once the reader has failed, every later read returns its default without touching the object.
  if (failed()) return nullptr;
  const auto found = object_.find(key);
  // A JSON null counts as absent, so an optional field may be sent as null.
  if (found == object_.end() || found->is_null()) {
    if (required) fail(key, "missing");
    return nullptr;
  }
  return &*found;
}

std::string JsonReader::text(const char* key) {
  const Json* value = field(key, true);
  if (value == nullptr) return {};
  if (!value->is_string()) {
    fail(key, "expected a string");
    return {};
  }
  return value->get<std::string>();
}

std::optional<std::string> JsonReader::optionalText(const char* key) {
  const Json* value = field(key, false);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    fail(key, "expected a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::vector<std::string> JsonReader::texts(const char* key) {
  const Json* value = field(key, true);
  std::vector<std::string> out;
  if (value == nullptr) return out;
  if (!value->is_array()) {
    fail(key, "expected a list of strings");
    return out;
  }
  for (const Json& item : *value) {
    if (!item.is_string()) {
      fail(key, "expected a list of strings");
      // A bad item discards the items read so far, so the list is all or nothing.
      return {};
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::int64_t JsonReader::integer(const char* key) {
  const Json* value = field(key, true);
  if (value == nullptr) return 0;
  if (value->is_number_integer()) return value->get<std::int64_t>();
  // A float is accepted only when truncating it changes nothing: 3.0 gives 3, while 3.5 fails as
  // not a whole number.
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // JavaScript hands whole numbers over as doubles.
    if (number == static_cast<double>(static_cast<std::int64_t>(number))) return static_cast<std::int64_t>(number);
  }
  fail(key, "expected a whole number");
  return 0;
}

bool JsonReader::boolean(const char* key) {
  const Json* value = field(key, true);
  if (value == nullptr) return false;
  if (!value->is_boolean()) {
    fail(key, "expected true or false");
    return false;
  }
  return value->get<bool>();
}

std::vector<std::size_t> JsonReader::optionalIndices(const char* key) {
  const Json* value = field(key, false);
  std::vector<std::size_t> out;
  if (value == nullptr) return out;
  if (!value->is_array()) {
    fail(key, "expected a list of indices");
    return out;
  }
  for (const Json& item : *value) {
    // Only non-negative integers pass; both -1 and 2.0 fail as not indices.
    if (!item.is_number_unsigned()) {
      fail(key, "expected a list of indices");
      return {};
    }
    out.push_back(item.get<std::size_t>());
  }
  return out;
}

}  // namespace vexmoor::app
