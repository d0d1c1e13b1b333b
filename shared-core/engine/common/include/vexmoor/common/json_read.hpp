#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/common/result.hpp"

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
  // As the system's one error type, with its text.
  Error asError() const { return makeError(ErrorCode::invalidInput, text()); }
};

// JSON text as a value: the text must be one complete JSON value.
std::optional<JsonError> readJsonText(std::string_view text, Json& out);

namespace json_read {

std::optional<JsonError> readValue(const Json& json, std::string& out);
std::optional<JsonError> readValue(const Json& json, bool& out);
std::optional<JsonError> readValue(const Json& json, double& out);
std::optional<JsonError> readSigned(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out);
std::optional<JsonError> readUnsigned(const Json& json, std::uint64_t max, std::uint64_t& out);
std::optional<JsonError> readName(const Json& json, std::span<const std::string_view> names, std::size_t& out);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::optional<JsonError> readValue(const Json& json, T& out);

}  // namespace json_read

// The fields of one JSON object read into a record. The first failure is
// kept and later reads do nothing, so a reader lists its fields plainly and
// asks for the result once. It walks a record's field list as its reader.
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

  // The kinds of a record's field list.
  template <class T>
  void field(std::string_view key, T& out) {
    if constexpr (json_read::IsOptional<T>::value) {
      optional(key, out);
    } else {
      required(key, out);
    }
  }
  template <class T>
  void omitEmpty(std::string_view key, std::vector<T>& out) {
    optional(key, out);
  }
  template <class T>
  void orDefault(std::string_view key, T& out) {
    std::optional<T> read;
    optional(key, read);
    out = std::move(read).value_or(T{});
  }
  template <class T>
  void nullable(std::string_view key, std::optional<T>& out) {
    optional(key, out);
  }
  template <class T>
  void inlined(T& out) {
    fields(*this, out);
  }
  void constant(std::string_view key, std::string_view text);

  const std::optional<JsonError>& error() const { return error_; }

  template <class T>
  Result<T> result(T record) const {
    if (error_) return error_->asError();
    return record;
  }

 private:
  const Json* find(std::string_view key) const;

  const Json& json_;
  std::optional<JsonError> error_;
};

namespace json_read {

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
  } else if constexpr (NamedEnum<T>) {
    std::size_t index = 0;
    auto error = readName(json, enumNames(T{}), index);
    if (!error) out = static_cast<T>(index);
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
    static_assert(HasFields<T>, "a record read from JSON declares its fields");
    JsonFields reader(json);
    fields(reader, out);
    return reader.error();
  }
}

}  // namespace json_read

// The value a JSON value describes: a record (a field toJson leaves out
// when absent reads back as absent, null counts as absent, and fields a
// record does not know are ignored), a list or a plain value. The error
// names the bad field.
template <class T>
Result<T> fromJson(const Json& json) {
  T value{};
  if (auto error = json_read::readValue(json, value)) return error->asError();
  return value;
}

// JSON text as a value: the text must be one complete JSON value.
Result<Json> parseJsonText(std::string_view text);

template <class T>
Result<T> fromJsonText(std::string_view text) {
  Json json;
  if (auto error = readJsonText(text, json)) return error->asError();
  return fromJson<T>(json);
}

}  // namespace vexmoor
