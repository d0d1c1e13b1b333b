/*
 * Writes JSON text with numbers spelled as JavaScript spells them. jsNumberText finds the shortest
 * digits that round-trip and places the point by the JavaScript rules. write walks the tree
 * recursively; when indent is positive it puts each member on its own line, indented by indent
 * times depth. Strings go out unchanged unless some byte needs escaping.
 */
#include "vexmoor/common/json_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vexmoor {
namespace {

struct ShortestDigits {
  std::string digits;  // no leading or trailing zeros
  int pointPosition;   // value = 0.digits × 10^pointPosition
};

// The fewest significant digits that read back as the same double.
ShortestDigits shortestDigits(double magnitude) {
  char buffer[64];
  // Precision 17 always round-trips a double, so the loop stops there at the latest. Example: 0.1
  // round-trips at precision 1 as "1e-01", giving digits "1" and point position 0.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    if (std::strtod(buffer, nullptr) == magnitude || precision == 17) break;
  }
  std::string text(buffer);
  const auto ePos = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent + 1};
}

// Printable ASCII other than the quote and the backslash; a table, so
// that a long text costs one lookup per byte.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  // Control bytes, the quote, the backslash and every byte from 0x80 up stay false, so they go
  // through the escaping path.
  for (int byte = 0x20; byte < 0x7F; ++byte) plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
  return plain;
}();

bool needsEscaping(std::string_view text) {
  bool plain = true;
  // No early exit: the loop stays branch-free, one lookup per byte.
  for (const char c : text) plain &= kPlainBytes[static_cast<unsigned char>(c)];
  return !plain;
}

// Most strings are plain printable ASCII and go out as they are; the rest
// take the library's escaping, which also mends invalid UTF-8.
void writeString(std::string& out, std::string_view text) {
  if (needsEscaping(text)) {
    // Indent -1 writes compact text. With ensure_ascii off, valid UTF-8 passes through unescaped,
    // and the replace handler turns invalid bytes into U+FFFD.
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out.push_back('"');
  out += text;
  out.push_back('"');
}

void writeNewline(std::string& out, int indent, int depth) {
  if (indent <= 0) return;
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent * depth), ' ');
}

void write(std::string& out, const Json& value, int indent, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      // Empty containers are written as {} or [] with no line break, even when indenting.
      if (value.empty()) {
        out += "{}";
        return;
      }
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        writeNewline(out, indent, depth + 1);
        writeString(out, key);
        out += indent > 0 ? ": " : ":";
        write(out, item, indent, depth + 1);
      }
      writeNewline(out, indent, depth);
      out.push_back('}');
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& item : value) {
        if (!first) out.push_back(',');
        first = false;
        writeNewline(out, indent, depth + 1);
        write(out, item, indent, depth + 1);
      }
      writeNewline(out, indent, depth);
      out.push_back(']');
      return;
    }
    case Json::value_t::string:
      writeString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      out += std::isfinite(number) ? jsNumberText(number) : "null";
      return;
    }
    case Json::value_t::discarded:
      out += "null";
      return;
    // Integers, booleans and null are written by the library's own dump.
    default:
      out += value.dump();
      return;
  }
}

}  // namespace

std::string jsNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  std::string out = value < 0 ? "-" : "";
  const auto [digits, n] = shortestDigits(std::fabs(value));
  const int k = static_cast<int>(digits.size());
  // How the branches pick a form: 123.45 gives digits "12345" and n 3, so the second branch writes
  // "123.45". 1e-7 gives n -6, past the third branch's limit, so it becomes "1e-7". 1e21 gives n
  // 22 and becomes "1e+21".
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += n - 1 >= 0 ? "+" : "-";
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string jsonText(const Json& value, int indent) {
  std::string out;
  write(out, value, indent, 0);
  return out;
}

void appendJsonText(std::string& out, const Json& value, int indent, int depth) { write(out, value, indent, depth); }

void appendJsonString(std::string& out, std::string_view text) { writeString(out, text); }

}  // namespace vexmoor
