/*
 * Reads and renders interface messages as JSON text. A message is either a fixed text or a key
 * with named values, and each value is a string or a nested message. readMessage and readValues
 * call each other to read that tree, carrying a depth that stops at kMaxNesting. The exported
 * calls read typed arguments, call the app:: message builders and return compact JSON inside
 * guarded; text instead falls back to the bare key.
 */
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/app/messages.hpp"

namespace vexmoor::app {

Json toJson(const MessageValue& value) {
  // A value holds either plain text or a nested Message, so anything that is not text is read as
  // the Message.
  if (const auto* text = std::get_if<std::string>(&value.value)) return Json(*text);
  return vexmoor::toJson(std::get<Message>(value.value));
}

namespace json {
namespace {

// A status inside a line is itself a message; a message nested deeper than
// any line needs is refused rather than followed.
constexpr int kMaxNesting = 4;

// Declared ahead because readValues and readMessage recurse into each other.
std::optional<JsonError> readMessage(const Json& json, int depth, Message& out);

// A number is taken as the text JSON writes for it.
std::optional<JsonError> readValues(const Json& values, int depth, Message& out) {
  for (const auto& [name, value] : values.items()) {
    if (value.is_string()) {
      out.values.emplace_back(name, value.get<std::string>());
    } else if (value.is_number()) {
      // jsonText with indent 0 gives the number's compact JSON text; for example, 7 becomes "7".
      out.values.emplace_back(name, jsonText(value, 0));
    } else if (value.is_object()) {
      Message nested;
      // The nested error is wrapped with the value's name and then with "values", which places it
      // within the tree.
      if (auto error = readMessage(value, depth + 1, nested)) return error->within(name).within("values");
      out.values.emplace_back(name, std::move(nested));
    } else {
      return JsonError{"values." + name, "expected a text, a number or a message"};
    }
  }
  return std::nullopt;
}

// Messages are read here rather than from their field list: a fixed text
// wins over a key, and a value may be a text, a number or a message.
std::optional<JsonError> readMessage(const Json& json, int depth, Message& out) {
  // Depth 0 is the top message and each nested value adds one, so a depth of 5 or more is refused.
  if (depth > kMaxNesting) return JsonError{{}, "messages nested too deeply"};
  if (!json.is_object()) return JsonError{{}, "expected a message object"};
  const auto fixed = json.find("text");
  if (fixed != json.end()) {
    if (!fixed->is_string()) return JsonError{"text", "expected a string"};
    out = Message::fixed(fixed->get<std::string>());
    return std::nullopt;
  }
  const auto key = json.find("key");
  if (key == json.end()) return JsonError{{}, "expected \"key\" or \"text\""};
  if (!key->is_string()) return JsonError{"key", "expected a string"};
  out = Message::keyed(key->get<std::string>());
  const auto values = json.find("values");
  // A keyed message may omit its values or give them as null.
  if (values == json.end() || values->is_null()) return std::nullopt;
  if (!values->is_object()) return JsonError{"values", "expected an object"};
  // Values stay at the message's own depth; only a message nested inside them goes one level
  // deeper.
  return readValues(*values, depth, out);
}

}  // namespace

Result<std::string> loadMessages(std::string_view sourceJson, std::string_view filesJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto source = read<SourceRecord>("source", sourceJson);
    if (!source) return source.error();
    const auto files = read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return files.error();
    return compact(app::loadMessages(*source, *files));
  });
}

Result<std::string> classificationMessages(std::string_view filesJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto files = read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return files.error();
    return compact(app::classificationMessages(*files));
  });
}

Result<std::string> scanSummaryMessages(std::string_view filesJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto files = read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return files.error();
    return compact(app::scanSummaryMessages(*files));
  });
}

Result<std::string> actionStartMessages(std::string_view action, std::string_view mode) {
  return guarded<std::string>([&]() -> Result<std::string> {
    // The action is checked before the mode, so when both are unknown only the action is named.
    const Result<PackageAction> known =
        namedValue<PackageAction>(action, "action: no action \"" + std::string(action) + "\"");
    if (!known) return known.error();
    // No mode given means file mode, as in a package request.
    const Result<BackupMode> backupMode = namedValue<BackupMode>(
        mode.empty() ? nameOf(BackupMode::file) : mode, "mode: no mode \"" + std::string(mode) + "\"");
    if (!backupMode) return backupMode.error();
    const Result<std::vector<Message>> messages = app::actionStartMessages(*known, *backupMode);
    if (!messages) return messages.error();
    return compact(*messages);
  });
}

Result<std::string> packageMessages(std::string_view packageResultJson, std::string_view packagePath) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto result = read<PackageResult>("packageResult", packageResultJson);
    if (!result) return result.error();
    return compact(app::packageMessages(*result, packagePath));
  });
}

Result<std::string> renderMessage(std::string_view language, std::string_view messageJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    Json json;
    // Parse errors and message-reading errors are both wrapped under "message" before becoming the
    // reply's error.
    if (auto error = readJsonText(messageJson, json)) return error->within("message").asError();
    Message message;
    if (auto error = readMessage(json, 0, message)) return error->within("message").asError();
    return app::renderMessage(languageOf(language), message);
  });
}

std::string text(std::string_view language, std::string_view key, std::string_view valuesJson) {
  try {
    Message message = Message::keyed(std::string(key));
    // An empty values text becomes JSON null, which is not an object, so the key then renders with
    // no values.
    const Result<Json> values = valuesJson.empty() ? Result<Json>(Json()) : parseJsonText(valuesJson);
    if (values && values->is_object()) {
      Message filled = message;
      // readValues fills a copy and answers nothing on success, so a value list that fails partway
      // leaves the message with no values at all.
      if (!readValues(*values, 0, filled)) message = std::move(filled);
    }
    return app::renderMessage(languageOf(language), message);
  } catch (const std::exception&) {
    // Whatever is thrown, the key itself is the text shown.
    return std::string(key);
  }
}

std::string startLines(int hour, int minute, int second) { return compact(app::startLines(hour, minute, second)); }

std::string openingLines(std::string_view language, int hour, int minute, int second) {
  return compact(app::openingLines(languageOf(language), hour, minute, second));
}

}  // namespace json
}  // namespace vexmoor::app
