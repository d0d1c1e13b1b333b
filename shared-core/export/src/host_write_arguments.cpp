/*
 * Builds the JSON argument text for host file writes: a path with either a byte array or text
 * contents. Paths and text go through the JSON library's string escaping. Bytes are written by
 * hand as a decimal array, using a compile-time table of the digits for each byte value, so no
 * JSON value is built per byte.
 */
#include "vexmoor/export/host_write_arguments.hpp"

#include <array>

#include "vexmoor/common/json.hpp"

namespace vexmoor {
namespace {

// The decimal digits of one byte value, left-aligned in text, with length saying how many of the
// three slots are used.
struct ByteDigits {
  std::array<char, 3> text{};
  std::uint8_t length = 0;
};

// Each value gets its digits with no leading zeros: 205 gives "205" with length 3, 42 gives "42"
// with length 2, and 7 gives "7" with length 1.
constexpr std::array<ByteDigits, 256> byteDigitTable() {
  std::array<ByteDigits, 256> table{};
  for (int value = 0; value < 256; ++value) {
    ByteDigits& digits = table[static_cast<std::size_t>(value)];
    if (value >= 100) digits.text[digits.length++] = static_cast<char>('0' + value / 100);
    if (value >= 10) digits.text[digits.length++] = static_cast<char>('0' + value / 10 % 10);
    digits.text[digits.length++] = static_cast<char>('0' + value % 10);
  }
  return table;
}

constexpr std::array<ByteDigits, 256> kByteDigits = byteDigitTable();

std::string jsonString(std::string_view text) {
  // Invalid UTF-8 becomes U+FFFD rather than failing the write.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string hostWriteBinaryArguments(std::string_view path, ByteView bytes) {
  const std::string quotedPath = jsonString(path);
  std::string json;
  // Each byte takes at most three digits plus a comma, so four characters per byte covers the
  // array; the constant covers the fixed key and bracket text.
  json.reserve(quotedPath.size() + 22 + bytes.size() * 4);
  json += "{\"path\":";
  json += quotedPath;
  json += ",\"bytes\":[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0) json += ',';
    // The byte value indexes the 256-entry table directly, so every possible byte has an entry.
    const ByteDigits& digits = kByteDigits[bytes[i]];
    json.append(digits.text.data(), digits.length);
  }
  json += "]}";
  return json;
}

std::string hostWriteTextArguments(std::string_view path, std::string_view contents) {
  return "{\"path\":" + jsonString(path) + ",\"contents\":" + jsonString(contents) + "}";
}

}  // namespace vexmoor
