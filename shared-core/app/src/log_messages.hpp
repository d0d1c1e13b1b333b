#pragma once

#include <string>
#include <string_view>

#include "vexmoor/common/json.hpp"

// The two forms of a session-log message (see vexmoor/app/messages.hpp).
namespace vexmoor::app {

// {"key": key, "values": values}; without "values" when there are none.
inline Json keyedMessage(std::string_view key, Json values = Json::object()) {
  Json message = Json::object();
  message["key"] = key;
  if (!values.empty()) message["values"] = std::move(values);
  return message;
}

// {"text": text}: a line every language shows in English.
inline Json fixedMessage(std::string text) {
  Json message = Json::object();
  message["text"] = std::move(text);
  return message;
}

}  // namespace vexmoor::app
