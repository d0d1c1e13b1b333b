/*
 * Escapes control bytes one by one: newline, carriage return and tab get short escapes, and other
 * bytes below 0x20 and 0x7F become \x plus two lowercase hex digits. Other bytes, UTF-8 included,
 * pass unchanged.
 */
#include "shown_text.hpp"

#include <cstdio>

namespace vexmoor::cli {

std::string shownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace vexmoor::cli
