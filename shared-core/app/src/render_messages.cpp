#include "interface_json.hpp"
#include "text_tables.hpp"
#include "vexmoor/app/messages.hpp"

namespace vexmoor::app {
namespace {

// A status inside a line is itself a message; a message nested deeper than
// any line needs is refused rather than followed.
constexpr int kMaxNesting = 4;

std::optional<JsonError> render(Language language, const Json& message, int depth, std::string& out);

// Each {name} whose value is given is replaced; the values are not scanned
// again, so a file named "{label}.T01" stays as it is.
std::optional<JsonError> fill(Language language, const std::string& text, const Json& values, int depth,
                              std::string& out) {
  out.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos) break;
    out.append(text, at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    const auto value = values.find(name);
    if (value == values.end()) {
      // Not a placeholder with a value: keep the brace and look on after it.
      out.push_back('{');
      at = open + 1;
      continue;
    }
    if (value->is_string()) {
      out += value->get_ref<const std::string&>();
    } else if (value->is_number()) {
      out += jsonText(*value, 0);
    } else if (value->is_object()) {
      std::string nested;
      if (auto error = render(language, *value, depth + 1, nested)) return error->within(name).within("values");
      out += nested;
    } else {
      return JsonError{"values." + name, "expected a text, a number or a message"};
    }
    at = close + 1;
  }
  out.append(text, at, std::string::npos);
  return std::nullopt;
}

std::optional<JsonError> render(Language language, const Json& message, int depth, std::string& out) {
  if (depth > kMaxNesting) return JsonError{{}, "messages nested too deeply"};
  if (!message.is_object()) return JsonError{{}, "expected a message object"};
  const auto fixed = message.find("text");
  if (fixed != message.end()) {
    if (!fixed->is_string()) return JsonError{"text", "expected a string"};
    out = fixed->get<std::string>();
    return std::nullopt;
  }
  const auto key = message.find("key");
  if (key == message.end()) return JsonError{{}, "expected \"key\" or \"text\""};
  if (!key->is_string()) return JsonError{"key", "expected a string"};
  const std::string text = lookUpText(language, key->get_ref<const std::string&>());
  const auto values = message.find("values");
  if (values == message.end() || values->is_null()) {
    out = text;
    return std::nullopt;
  }
  if (!values->is_object()) return JsonError{"values", "expected an object"};
  return fill(language, text, *values, depth, out);
}

}  // namespace

Reply renderMessage(std::string_view language, std::string_view messageJson) {
  return guarded([&] {
    Json message;
    if (auto error = readJsonText(messageJson, message)) return Reply::failure(error->within("message").text());
    std::string text;
    if (auto error = render(languageOf(language), message, 0, text)) {
      return Reply::failure(error->within("message").text());
    }
    return Reply::value(text);
  });
}

// Values that do not read leave the placeholders as they are written.
std::string text(std::string_view language, std::string_view key, std::string_view valuesJson) {
  const Language chosen = languageOf(language);
  try {
    const std::string plain = lookUpText(chosen, key);
    if (valuesJson.empty()) return plain;
    const Result<Json> values = parseJsonText(valuesJson);
    if (!values || !values->is_object()) return plain;
    std::string filled;
    return fill(chosen, plain, *values, 0, filled) ? plain : filled;
  } catch (const std::exception&) {
    return std::string(key);
  }
}

}  // namespace vexmoor::app
