#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"

// The page's TypeScript types written from the records' field lists: one
// interface per record and one union of names per closed vocabulary.
namespace vexmoor::typegen {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The TypeScript names of the records and vocabularies declared so far.
class TypeNames {
 public:
  template <class T>
  void add(std::string name) {
    names_[std::type_index(typeid(T))] = std::move(name);
  }

  template <class T>
  const std::string& of() const {
    const auto found = names_.find(std::type_index(typeid(T)));
    if (found == names_.end()) throw std::logic_error(std::string("no TypeScript name for ") + typeid(T).name());
    return found->second;
  }

 private:
  std::map<std::type_index, std::string> names_;
};

template <class T>
std::string typeOf(const TypeNames& names) {
  if constexpr (IsOptional<T>::value) {
    return typeOf<typename T::value_type>(names);
  } else if constexpr (IsVector<T>::value) {
    return "readonly " + typeOf<typename T::value_type>(names) + "[]";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return "number";
  } else {
    static_assert(NamedEnum<T> || HasFields<T>, "a field the page's types cannot name");
    return names.of<T>();
  }
}

// Walks one field list into the members of an interface.
class InterfaceMembers {
 public:
  explicit InterfaceMembers(const TypeNames& names) : names_(names) {}

  template <class T>
  void field(std::string_view key, T&) {
    add(key, IsOptional<T>::value, typeOf<T>(names_));
  }
  template <class T>
  void omitEmpty(std::string_view key, T&) {
    add(key, true, typeOf<T>(names_));
  }
  template <class T>
  void orDefault(std::string_view key, T&) {
    add(key, false, typeOf<T>(names_));
  }
  template <class T>
  void nullable(std::string_view key, T&) {
    add(key, false, typeOf<T>(names_) + " | null");
  }
  template <class T>
  void inlined(T& member) {
    fields(*this, member);
  }

  const std::string& text() const { return text_; }

 private:
  void add(std::string_view key, bool optional, const std::string& type) {
    text_ += "  readonly " + std::string(key) + (optional ? "?: " : ": ") + type + ";\n";
  }

  const TypeNames& names_;
  std::string text_;
};

template <HasFields T>
std::string interfaceOf(const TypeNames& names) {
  InterfaceMembers members(names);
  T record{};
  fields(members, record);
  return "export interface " + names.of<T>() + " {\n" + members.text() + "}\n";
}

template <NamedEnum E>
std::string unionOf(const TypeNames& names) {
  std::string text = "export type " + names.of<E>() + " =";
  for (const std::string_view name : enumNames(E{})) text += "\n  | '" + std::string(name) + "'";
  return text + ";\n";
}

// Names records and vocabularies, then writes their types in that order.
class RecordTypes {
 public:
  template <HasFields T>
  RecordTypes& record(const char* name) {
    names_.add<T>(name);
    writers_.push_back([](const TypeNames& names) { return interfaceOf<T>(names); });
    return *this;
  }

  template <NamedEnum E>
  RecordTypes& vocabulary(const char* name) {
    names_.add<E>(name);
    writers_.push_back([](const TypeNames& names) { return unionOf<E>(names); });
    return *this;
  }

  std::string text() const {
    std::string text;
    for (const auto& write : writers_) text += "\n" + write(names_);
    return text;
  }

 private:
  TypeNames names_;
  std::vector<std::function<std::string(const TypeNames&)>> writers_;
};

}  // namespace vexmoor::typegen
