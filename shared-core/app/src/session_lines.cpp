#include "interface_json.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/export/session_log.hpp"

namespace vexmoor::app {

std::string logLine(int hour, int minute, int second, std::string_view text) {
  return sessionLogLine(TimeOfDay{hour, minute, second}, text);
}

std::string startLines(int hour, int minute, int second) {
  return compact(Json(SessionLog::started(TimeOfDay{hour, minute, second}).lines()));
}

}  // namespace vexmoor::app
