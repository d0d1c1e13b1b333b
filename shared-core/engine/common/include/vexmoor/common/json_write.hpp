/*
 * Turns a record into an ordered JSON object by walking its field list with a Writer, whose field
 * kinds decide whether a key is written, left out or set to null. Each member becomes JSON through
 * value, which tries variants, named enums, nested records, lists and other types in turn,
 * recursing through toJson for nested records. Before writing, keyCount walks a default-built
 * record once per type with a KeyCounter, so the object is reserved to its largest size.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/record_fields.hpp"

// Writing records as JSON objects from their field lists.
namespace vexmoor {

namespace json_write {

// Counts the keys a record writes at most, to size its object once.
struct KeyCounter {
  std::size_t keys = 0;
  template <class T>
  void field(std::string_view, T&) { ++keys; }
  // Counted even when the list is empty and later left out, which is why the total is an upper
  // bound.
  template <class T>
  void omitEmpty(std::string_view, T&) { ++keys; }
  template <class T>
  void orDefault(std::string_view, T&) { ++keys; }
  template <class T>
  void nullable(std::string_view, T&) { ++keys; }
  // An inlined record adds its own fields to the same object, so its keys are counted here too.
  template <class T>
  void inlined(T& member) { fields(*this, member); }
  void constant(std::string_view, std::string_view) { ++keys; }
};

}  // namespace json_write

// Declared ahead so value can turn a nested record into an object before toJson is defined.
template <HasFields T>
Json toJson(const T& record);

namespace json_write {

template <class T>
std::size_t keyCount() {
  // Computed once per type on first use, from a default-built T, so T must be
  // default-constructible; the count depends only on the field list, never on member values.
  static const std::size_t keys = [] {
    KeyCounter counter;
    T record{};
    fields(counter, record);
    return counter.keys;
  }();
  return keys;
}

template <class T>
Json value(const T& member);

// Keyed counts, in order: an object.
template <class T>
Json listValue(const std::vector<std::pair<std::string, T>>& pairs) {
  Json json = jsonObject(pairs.size());
  auto& object = json.get_ref<Json::object_t&>();
  // Pairs keep their given order, and each count goes through value.
  for (const auto& [key, count] : pairs) object.emplace_back(key, value(count));
  return json;
}

// A vector of pairs matches the overload above instead, since that one is more specialized.
template <class T>
Json listValue(const std::vector<T>& list) {
  Json json = Json::array();
  json.get_ref<Json::array_t&>().reserve(list.size());
  for (const T& item : list) json.push_back(value(item));
  return json;
}

template <class T>
struct IsVariant : std::false_type {};
template <class... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type {};

template <class T>
Json value(const T& member) {
  if constexpr (IsVariant<T>::value) {
    // A variant is written as whichever alternative it holds, with nothing naming which one.
    return std::visit([](const auto& shape) { return value(shape); }, member);
  } else if constexpr (NamedEnum<T>) {
    return Json(std::string(nameOf(member)));
  } else if constexpr (HasFields<T>) {
    return toJson(member);
  } else if constexpr (requires { listValue(member); }) {
    return listValue(member);
  } else if constexpr (requires { toJson(member); }) {
    return toJson(member);
  } else {
    // Anything else goes to the Json constructor, as strings, numbers and booleans do.
    return Json(member);
  }
}

// Appends each field in declaration order; the keys of one record are
// distinct, so no search for an existing key is needed.
class Writer {
 public:
  explicit Writer(Json::object_t& object) : object_(object) {}

  template <class T>
  void field(std::string_view key, const T& member) {
    add(key, value(member));
  }
  template <class T>
  void field(std::string_view key, const std::optional<T>& member) {
    // An empty optional writes no key at all, whereas nullable below writes null.
    if (member) add(key, value(*member));
  }
  template <class T>
  void omitEmpty(std::string_view key, const std::vector<T>& member) {
    if (!member.empty()) add(key, value(member));
  }
  template <class T>
  void orDefault(std::string_view key, const T& member) {
    add(key, value(member));
  }
  template <class T>
  void nullable(std::string_view key, const std::optional<T>& member) {
    add(key, member ? value(*member) : Json(nullptr));
  }
  template <class T>
  void inlined(const T& member) {
    fields(*this, member);
  }
  void constant(std::string_view key, std::string_view text) { add(key, Json(std::string(text))); }

 private:
  void add(std::string_view key, Json json) { object_.emplace_back(std::string(key), std::move(json)); }

  Json::object_t& object_;
};

}  // namespace json_write

// The record as a JSON object, its fields in declaration order.
template <HasFields T>
Json toJson(const T& record) {
  // Reserving the counted size lets every add append without the object growing and copying its
  // fields.
  Json json = jsonObject(json_write::keyCount<T>());
  json_write::Writer writer(json.get_ref<Json::object_t&>());
  fields(writer, record);
  return json;
}

}  // namespace vexmoor
