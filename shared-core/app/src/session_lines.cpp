#include "interface_json.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/common/shown_text.hpp"
#include "vexmoor/export/session_log.hpp"

namespace vexmoor::app {

std::string logLine(int hour, int minute, int second, std::string_view text) {
  return sessionLogLine(TimeOfDay{hour, minute, second}, text);
}

std::string shownText(std::string_view text) { return vexmoor::shownText(text); }

std::string startLines(int hour, int minute, int second) {
  return compact(Json(SessionLog::started(TimeOfDay{hour, minute, second}).lines()));
}

std::string openingLines(std::string_view language, int hour, int minute, int second) {
  Json lines = Json::array();
  for (const char* key : {"log.ready", "log.readOnly"}) {
    lines.push_back(logLine(hour, minute, second, text(language, key, "")));
  }
  return compact(lines);
}

}  // namespace vexmoor::app
