/*
 * Reads JSON text and checks values against the types records expect, reporting each failure as a
 * JsonError whose field path grows as the error passes back out through enclosing keys and
 * indexes. readJsonText and parseJsonText parse without exceptions. JsonFields wraps one object,
 * keeps the first error it meets and looks members up by key. The json_read functions convert a
 * single value, accepting whole-number floats as integers and checking ranges before any cast.
 */
#include "vexmoor/common/json_read.hpp"

#include <cmath>

namespace vexmoor {
namespace {

// 2^63 and 2^64, exactly representable: the bounds of whole-number doubles
// that fit the integer types.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

bool isWholeNumber(double value) { return std::isfinite(value) && std::floor(value) == value; }

}  // namespace

std::string JsonError::text() const { return field.empty() ? problem : field + ": " + problem; }

// Prefixes the key, with a dot unless the inner path starts with an index: "offset" within
// "blocks" gives "blocks.offset", and "[2].name" within "blocks" gives "blocks[2].name".
JsonError JsonError::within(std::string_view key) const {
  std::string path(key);
  if (!field.empty()) {
    if (field.front() != '[') path.push_back('.');
    path += field;
  }
  return {std::move(path), problem};
}

// The same joining for a list position: "offset" at index 3 gives "[3].offset", which a later
// within("blocks") turns into "blocks[3].offset".
JsonError JsonError::atIndex(std::size_t index) const {
  std::string path = "[" + std::to_string(index) + "]";
  if (!field.empty()) {
    if (field.front() != '[') path.push_back('.');
    path += field;
  }
  return {std::move(path), problem};
}

std::optional<JsonError> readJsonText(std::string_view text, Json& out) {
  // With exceptions turned off, the library returns a discarded value instead of throwing, so bad
  // text becomes an error with an empty path.
  out = Json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) return JsonError{{}, "not valid JSON text"};
  return std::nullopt;
}

Result<Json> parseJsonText(std::string_view text) {
  Json json;
  if (auto error = readJsonText(text, json)) return error->asError();
  return json;
}

JsonFields::JsonFields(const Json& json) : json_(json) {
  // Kept as the first error; constant returns at once while an error is set, so later checks never
  // overwrite it.
  if (!json.is_object()) error_ = JsonError{{}, "expected an object"};
}

const Json* JsonFields::find(std::string_view key) const {
  const auto found = json_.find(key);
  return found == json_.end() ? nullptr : &*found;
}

void JsonFields::constant(std::string_view key, std::string_view text) {
  if (error_) return;
  const Json* value = find(key);
  if (value == nullptr) {
    error_ = JsonError{std::string(key), "missing"};
  } else if (!value->is_string() || value->get_ref<const std::string&>() != text) {
    error_ = JsonError{std::string(key), "expected \"" + std::string(text) + "\""};
  }
}

namespace json_read {

std::optional<JsonError> readValue(const Json& json, std::string& out) {
  if (!json.is_string()) return JsonError{{}, "expected a string"};
  out = json.get_ref<const std::string&>();
  return std::nullopt;
}

std::optional<JsonError> readValue(const Json& json, bool& out) {
  if (!json.is_boolean()) return JsonError{{}, "expected true or false"};
  out = json.get<bool>();
  return std::nullopt;
}

std::optional<JsonError> readValue(const Json& json, double& out) {
  if (!json.is_number()) return JsonError{{}, "expected a number"};
  out = json.get<double>();
  return std::nullopt;
}

// JavaScript writes every number as a double, so a whole number may arrive
// as a float ("1e3"); it reads like the integer it is.
std::optional<JsonError> readSigned(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out) {
  const JsonError notInteger{{}, "expected an integer"};
  const JsonError outOfRange{{}, "out of range"};
  std::int64_t value = 0;
  if (json.is_number_unsigned()) {
    const std::uint64_t unsignedValue = json.get<std::uint64_t>();
    // Compared before the cast: an unsigned value above max, such as 2^63 against the int64
    // maximum, would otherwise wrap to a negative number.
    if (unsignedValue > static_cast<std::uint64_t>(max)) return outOfRange;
    value = static_cast<std::int64_t>(unsignedValue);
  } else if (json.is_number_integer()) {
    value = json.get<std::int64_t>();
  } else if (json.is_number_float()) {
    const double number = json.get<double>();
    if (!isWholeNumber(number)) return notInteger;
    // Bounds are checked before the cast because converting an out-of-range double to int64 is
    // undefined; -2^63 itself passes, 2^63 does not. Example: 1e3 reads as 1000.
    if (number < -kTwoTo63 || number >= kTwoTo63) return outOfRange;
    value = static_cast<std::int64_t>(number);
  } else {
    return notInteger;
  }
  if (value < min || value > max) return outOfRange;
  out = value;
  return std::nullopt;
}

std::optional<JsonError> readUnsigned(const Json& json, std::uint64_t max, std::uint64_t& out) {
  const JsonError notCount{{}, "expected a non-negative integer"};
  std::uint64_t value = 0;
  if (json.is_number_unsigned()) {
    value = json.get<std::uint64_t>();
  } else if (json.is_number_integer()) {
    const std::int64_t signedValue = json.get<std::int64_t>();
    if (signedValue < 0) return notCount;
    value = static_cast<std::uint64_t>(signedValue);
  } else if (json.is_number_float()) {
    const double number = json.get<double>();
    if (!isWholeNumber(number) || number < 0) return notCount;
    // 2^64 is the first whole double past the uint64 range; every whole value below it converts
    // exactly.
    if (number >= kTwoTo64) return JsonError{{}, "out of range"};
    value = static_cast<std::uint64_t>(number);
  } else {
    return notCount;
  }
  if (value > max) return JsonError{{}, "out of range"};
  out = value;
  return std::nullopt;
}

// A closed vocabulary's value by name; an unknown name lists the known ones.
std::optional<JsonError> readName(const Json& json, std::span<const std::string_view> names, std::size_t& out) {
  if (!json.is_string()) return JsonError{{}, "expected a string"};
  const std::string& name = json.get_ref<const std::string&>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      out = i;
      return std::nullopt;
    }
  }
  std::string known;
  // With names "a" and "b", the message reads: expected one of "a", "b".
  for (const std::string_view each : names) known += (known.empty() ? "\"" : ", \"") + std::string(each) + "\"";
  return JsonError{{}, "expected one of " + known};
}

}  // namespace json_read
}  // namespace vexmoor
