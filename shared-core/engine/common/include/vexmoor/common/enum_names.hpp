#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// A closed vocabulary is an enum whose values count up from 0, with one
// table of names in value order, found by `enumNames(E)`:
//
//   enum class SourceKind : std::uint8_t { folder, image, mock };
//   inline constexpr std::string_view kSourceKindNames[] = {"folder", "image", "mock"};
//   constexpr std::span<const std::string_view> enumNames(SourceKind) { return kSourceKindNames; }
//
// Names are for the edges (JSON, the page's types, texts); the engine
// compares the values.
namespace vexmoor {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <NamedEnum E>
constexpr std::string_view nameOf(E value) {
  return enumNames(value)[static_cast<std::size_t>(value)];
}

template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  const std::span<const std::string_view> names = enumNames(E{});
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace vexmoor
