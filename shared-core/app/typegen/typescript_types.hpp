/*
 * Generates TypeScript declarations from C++ record field lists and named enums. RecordTypes
 * registers each type's TypeScript name in TypeNames and queues a writer for it. text() then runs
 * the writers in registration order, so every name is known before any interface refers to it.
 * typeOf maps a C++ field type to TypeScript text: a registered name first, then optionals, keyed
 * lists, variants, vectors and scalars. InterfaceMembers is passed to fields() as a visitor and
 * turns each field call into one readonly member line.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"

// The page's TypeScript types written from the records' field lists: one
// interface per record and one union of names per closed vocabulary.
namespace vexmoor::typegen {

// Compile-time shape tests used by typeOf. IsKeyedList matches only vectors of pairs keyed by
// std::string, so it must be checked before IsVector.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsKeyedList : std::false_type {};
template <class T>
struct IsKeyedList<std::vector<std::pair<std::string, T>>> : std::true_type {};
template <class T>
struct IsVariant : std::false_type {};
template <class... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type {};

// The TypeScript names of the records and vocabularies declared so far.
class TypeNames {
 public:
  template <class T>
  void add(std::string name) {
    // Registering the same type again replaces its earlier name.
    names_[std::type_index(typeid(T))] = std::move(name);
  }

  template <class T>
  bool has() const {
    return names_.count(std::type_index(typeid(T))) != 0;
  }

  template <class T>
  const std::string& of() const {
    const auto found = names_.find(std::type_index(typeid(T)));
    // This is thrown during generation when a field's type was never registered; main prints the
    // message and exits with 1.
    if (found == names_.end()) throw std::logic_error(std::string("no TypeScript name for ") + typeid(T).name());
    return found->second;
  }

 private:
  std::map<std::type_index, std::string> names_;
};

// Declared ahead of alternativesOf so that the two can recurse into each other.
template <class T>
std::string typeOf(const TypeNames& names);

// The alternatives of a variant, as a TypeScript union.
template <class... Ts>
std::vector<std::string> alternativesOf(const TypeNames& names, const std::variant<Ts...>*) {
  // The pointer argument carries only the variant's type for deduction; its value is not used.
  return {typeOf<Ts>(names)...};
}

template <class T>
std::string typeOf(const TypeNames& names) {
  // A registered name wins over structure, so a named alias of a variant is written as its name,
  // not its alternatives.
  if (names.has<T>()) return names.of<T>();
  if constexpr (IsOptional<T>::value) {
    // Optionality is written by the member's '?' in InterfaceMembers, not in the type text.
    return typeOf<typename T::value_type>(names);
  } else if constexpr (IsKeyedList<T>::value) {
    // Written as an object of its keys.
    return "Readonly<Record<string, " + typeOf<typename T::value_type::second_type>(names) + ">>";
  } else if constexpr (IsVariant<T>::value) {
    std::string text;
    for (const std::string& alternative : alternativesOf(names, static_cast<const T*>(nullptr))) {
      // Example: variant<string, bool> gives "string | boolean"; a variant with no alternatives
      // would give empty text.
      text += (text.empty() ? "" : " | ") + alternative;
    }
    return text;
  } else if constexpr (IsVector<T>::value) {
    return "readonly " + typeOf<typename T::value_type>(names) + "[]";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, bool>) {
    // Tested before the arithmetic case, because bool is arithmetic too and would otherwise become
    // number.
    return "boolean";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return "number";
  } else {
    // A record, a vocabulary or an alias: named before it is written.
    return names.of<T>();
  }
}

// Walks one field list into the members of an interface; a named record
// inlined into it becomes a base the interface extends.
class InterfaceMembers {
 public:
  explicit InterfaceMembers(const TypeNames& names) : names_(names) {}

  template <class T>
  void field(std::string_view key, T&) {
    // The member is optional ('?') exactly when its C++ type is std::optional.
    add(key, IsOptional<T>::value, typeOf<T>(names_));
  }
  template <class T>
  void omitEmpty(std::string_view key, T&) {
    // Always optional, whatever the C++ type.
    add(key, true, typeOf<T>(names_));
  }
  template <class T>
  void orDefault(std::string_view key, T&) {
    // Never optional. For a std::optional type, the value type is written as a required member.
    add(key, false, typeOf<T>(names_));
  }
  template <class T>
  void nullable(std::string_view key, T&) {
    // Required but nullable. For example, optional<int> gives "readonly key: number | null;".
    add(key, false, typeOf<T>(names_) + " | null");
  }
  template <class T>
  void inlined(T& member) {
    // A registered record becomes an extends base. An unregistered one has its fields flattened
    // into this interface by the same visitor.
    if (names_.has<T>()) {
      bases_.push_back(names_.of<T>());
    } else {
      fields(*this, member);
    }
  }
  // The text is written as a single-quoted string literal type, without escaping.
  void constant(std::string_view key, std::string_view text) { add(key, false, "'" + std::string(text) + "'"); }

  const std::string& text() const { return text_; }
  const std::vector<std::string>& bases() const { return bases_; }

 private:
  void add(std::string_view key, bool optional, const std::string& type) {
    // Members are appended in the order fields() visits them, one per line, indented two spaces.
    text_ += "  readonly " + std::string(key) + (optional ? "?: " : ": ") + type + ";\n";
  }

  const TypeNames& names_;
  std::string text_;
  std::vector<std::string> bases_;
};

template <HasFields T>
std::string interfaceOf(const TypeNames& names) {
  InterfaceMembers members(names);
  // fields() needs an object to visit, so T must be default-constructible; the visitor reads only
  // the types, not the values.
  T record{};
  fields(members, record);
  std::string bases;
  // Example: bases A then B give " extends A, B".
  for (const std::string& base : members.bases()) bases += (bases.empty() ? " extends " : ", ") + base;
  return "export interface " + names.of<T>() + bases + " {\n" + members.text() + "}\n";
}

template <NamedEnum E>
std::string unionOf(const TypeNames& names) {
  std::string text = "export type " + names.of<E>() + " =";
  // One "| 'name'" line per name that enumNames returns, in that order.
  for (const std::string_view name : enumNames(E{})) text += "\n  | '" + std::string(name) + "'";
  return text + ";\n";
}

// A type that is one of several shapes (`Shape` a std::variant), named.
template <class T, class Shape>
std::string aliasOf(const TypeNames& names) {
  std::string text = "export type " + names.of<T>() + " =";
  for (const std::string& alternative : alternativesOf(names, static_cast<const Shape*>(nullptr))) {
    text += "\n  | " + alternative;
  }
  return text + ";\n";
}

// Names records and vocabularies, then writes their types in that order.
class RecordTypes {
 public:
  template <HasFields T>
  RecordTypes& record(const char* name) {
    // The name is registered now and the lambda runs only in text(), after all registrations,
    // which is what allows records to refer to each other in any order.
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

  // Shape defaults to T, so a variant type can be named directly. Passing Shape names T but lists
  // the alternatives of another variant, such as a member's type.
  template <class T, class Shape = T>
  RecordTypes& alias(const char* name) {
    names_.add<T>(name);
    writers_.push_back([](const TypeNames& names) { return aliasOf<T, Shape>(names); });
    return *this;
  }

  std::string text() const {
    std::string text;
    // Each declaration is preceded by a blank line.
    for (const auto& write : writers_) text += "\n" + write(names_);
    return text;
  }

 private:
  TypeNames names_;
  std::vector<std::function<std::string(const TypeNames&)>> writers_;
};

}  // namespace vexmoor::typegen
