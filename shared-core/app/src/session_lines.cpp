/*
 * Thin adapters for the session log: separate hour, minute and second values are packed into a
 * TimeOfDay for the session-log code, and shown-text and localized opening lines are exposed to
 * the application layer.
 */
#include "vexmoor/app/messages.hpp"
#include "vexmoor/common/shown_text.hpp"
#include "vexmoor/export/session_log.hpp"

namespace vexmoor::app {

std::string logLine(int hour, int minute, int second, std::string_view text) {
  return sessionLogLine(TimeOfDay{hour, minute, second}, text);
}

std::string shownText(std::string_view text) { return vexmoor::shownText(text); }

std::vector<std::string> startLines(int hour, int minute, int second) {
  return SessionLog::started(TimeOfDay{hour, minute, second}).lines();
}

std::vector<std::string> openingLines(Language language, int hour, int minute, int second) {
  std::vector<std::string> lines;
  // One stamped line per key, in this order, each rendered in the given language and all carrying
  // the same time.
  for (const char* key : {"log.ready", "log.readOnly"}) {
    lines.push_back(logLine(hour, minute, second, renderMessage(language, Message::keyed(key))));
  }
  return lines;
}

}  // namespace vexmoor::app
