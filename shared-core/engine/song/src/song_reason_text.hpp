/*
 * Formats numbers as upper-case hexadecimal with a 0x prefix for reason texts; offsets use as few
 * digits as needed and bytes at least two.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

// Offsets and bytes in reason texts: "0x1C00", "0x7F".
namespace vexmoor::song {

// std::to_chars writes lower-case digits, which are raised afterwards. Twenty characters hold any
// 64-bit value, and short results are zero-padded: hexText(7, 2) gives "0x07".
inline std::string hexText(std::uint64_t value, int minimumDigits) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  std::string text(digits, end);
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  if (static_cast<int>(text.size()) < minimumDigits) text.insert(0, minimumDigits - text.size(), '0');
  return "0x" + text;
}

inline std::string offsetText(std::size_t offset) { return hexText(offset, 1); }
inline std::string byteText(std::uint8_t byte) { return hexText(byte, 2); }

}  // namespace vexmoor::song
