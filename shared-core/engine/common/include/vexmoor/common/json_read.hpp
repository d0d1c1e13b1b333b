#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/common/json.hpp"

// Reading records back from the JSON their toJson writes. A front end hands
// records in as JSON text, so a bad field is an answer, never an exception:
// every read checks the type before it takes the value.
namespace vexmoor {

// Why a JSON value does not read: where (a dotted path with list indices,
// empty for the value itself) and what is wrong there.
struct JsonError {
  std::string field;
  std::string problem;

  // "files[3].detection.confidence: expected a string".
  std::string text() const;
  // The same error seen from the object holding the value under `key`.
  JsonError within(std::string_view key) const;
  // The same error seen from the list holding the value at `index`.
  JsonError atIndex(std::size_t index) const;
};

// A record, or the reason it could not be read.
template <class T>
class Parsed {
 public:
  Parsed(T value) : state_(std::move(value)) {}
  Parsed(JsonError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const JsonError& failure() const { return std::get<1>(state_); }
  // The one-line reason; empty when the record was read.
  std::string error() const { return ok() ? std::string() : failure().text(); }

 private:
  std::variant<T, JsonError> state_;
};

// The record a JSON value describes. Each record declares its reader next
// to its toJson; a field toJson leaves out when absent reads back as absent
// (null counts as absent), and fields a record does not know are ignored.
template <class T>
Parsed<T> fromJson(const Json& json);

// JSON text as a value: the text must be one complete JSON value.
Parsed<Json> parseJsonText(std::string_view text);

template <class T>
Parsed<T> fromJsonText(std::string_view text) {
  Parsed<Json> json = parseJsonText(text);
  if (!json) return json.failure();
  return fromJson<T>(*json);
}

namespace json_read {

std::optional<JsonError> readValue(const Json& json, std::string& out);
std::optional<JsonError> readValue(const Json& json, bool& out);
std::optional<JsonError> readValue(const Json& json, double& out);
std::optional<JsonError> readSigned(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out);
std::optional<JsonError> readUnsigned(const Json& json, std::uint64_t max, std::uint64_t& out);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::optional<JsonError> readValue(const Json& json, T& out) {
  if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    std::int64_t value = 0;
    auto error = readSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value);
    if (!error) out = static_cast<T>(value);
    return error;
  } else if constexpr (std::is_integral_v<T>) {
    std::uint64_t value = 0;
    auto error = readUnsigned(json, std::numeric_limits<T>::max(), value);
    if (!error) out = static_cast<T>(value);
    return error;
  } else if constexpr (IsOptional<T>::value) {
    out.reset();
    if (json.is_null()) return std::nullopt;
    typename T::value_type value{};
    auto error = readValue(json, value);
    if (!error) out = std::move(value);
    return error;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return JsonError{{}, "expected a list"};
    T items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      if (auto error = readValue(json[i], item)) return error->atIndex(i);
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return std::nullopt;
  } else {
    Parsed<T> record = fromJson<T>(json);
    if (!record) return record.failure();
    out = std::move(*record);
    return std::nullopt;
  }
}

}  // namespace json_read

// The fields of one JSON object read into a record. The first failure is
// kept and later reads do nothing, so a reader lists its fields plainly and
// asks for the result once.
class JsonFields {
 public:
  explicit JsonFields(const Json& json);

  template <class T>
  void required(std::string_view key, T& out) {
    if (error_) return;
    const Json* value = find(key);
    if (value == nullptr) {
      error_ = JsonError{std::string(key), "missing"};
    } else if (auto error = json_read::readValue(*value, out)) {
      error_ = error->within(key);
    }
  }

  template <class T>
  void optional(std::string_view key, std::optional<T>& out) {
    if (error_) return;
    out.reset();
    const Json* value = find(key);
    if (value == nullptr || value->is_null()) return;
    T read{};
    if (auto error = json_read::readValue(*value, read)) {
      error_ = error->within(key);
    } else {
      out = std::move(read);
    }
  }

  // A list toJson leaves out when it is empty.
  template <class T>
  void optional(std::string_view key, std::vector<T>& out) {
    if (error_) return;
    out.clear();
    const Json* value = find(key);
    if (value == nullptr || value->is_null()) return;
    if (auto error = json_read::readValue(*value, out)) error_ = error->within(key);
  }

  template <class T>
  Parsed<T> result(T record) const {
    if (error_) return *error_;
    return record;
  }

 private:
  const Json* find(std::string_view key) const;

  const Json& json_;
  std::optional<JsonError> error_;
};

}  // namespace vexmoor
