#include <cstddef>

#include "interface_json.hpp"

namespace vexmoor::app::json {
namespace {

// Writing is recursive, so deeper text than any record would need is
// refused before it can exhaust the stack (WebAssembly's is small).
constexpr std::size_t kMaxNesting = 512;

bool nestsTooDeeply(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<std::string> prettyJson(std::string_view text) {
  return guarded<std::string>([&]() -> Result<std::string> {
    if (nestsTooDeeply(text)) return readFailure("nested more than 512 levels deep");
    const Result<Json> value = parseJsonText(text);
    if (!value) return value.error();
    return jsonText(*value, 2);
  });
}

}  // namespace vexmoor::app::json
