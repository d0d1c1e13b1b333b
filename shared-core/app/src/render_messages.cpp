#include "text_tables.hpp"
#include "vexmoor/app/messages.hpp"

namespace vexmoor::app {
namespace {

const MessageValue* valueNamed(const Message& message, std::string_view name) {
  for (const auto& [valueName, value] : message.values) {
    if (valueName == name) return &value;
  }
  return nullptr;
}

std::string rendered(Language language, const MessageValue& value) {
  if (const auto* text = std::get_if<std::string>(&value.value)) return *text;
  return renderMessage(language, std::get<Message>(value.value));
}

// Each {name} whose value is given is replaced; the values are not scanned
// again, so a file named "{label}.T01" stays as it is.
std::string filled(Language language, const std::string& text, const Message& message) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos) break;
    out.append(text, at, open - at);
    const MessageValue* value = valueNamed(message, std::string_view(text).substr(open + 1, close - open - 1));
    if (value == nullptr) {
      // Not a placeholder with a value: keep the brace and look on after it.
      out.push_back('{');
      at = open + 1;
      continue;
    }
    out += rendered(language, *value);
    at = close + 1;
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace

Message Message::keyed(std::string key, std::vector<std::pair<std::string, MessageValue>> values) {
  return Message{std::move(key), std::move(values), std::nullopt};
}

Message Message::fixed(std::string text) { return Message{std::nullopt, {}, std::move(text)}; }

std::string renderMessage(Language language, const Message& message) {
  if (message.text) return *message.text;
  const std::string text = lookUpText(language, message.key.value_or(std::string()));
  return message.values.empty() ? text : filled(language, text, message);
}

}  // namespace vexmoor::app
