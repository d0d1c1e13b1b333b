#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vexmoor::app {

// The languages a window shows its texts in.
enum class Language : std::uint8_t { en, ru };
inline constexpr std::string_view kLanguageNames[] = {"en", "ru"};
constexpr std::span<const std::string_view> enumNames(Language) { return kLanguageNames; }

// "ru" is Russian; every other code reads as English.
Language languageOf(std::string_view code);

}  // namespace vexmoor::app
