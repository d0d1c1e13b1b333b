/*
 * Formats timestamped log lines and keeps them in a SessionLog. Each line is "[hh:mm:ss] " plus
 * the message passed through shownText. started seeds two lines sharing one time. clear leaves
 * exactly one line behind.
 */
#include "vexmoor/export/session_log.hpp"

#include <cstdio>

#include "vexmoor/common/shown_text.hpp"

namespace vexmoor {

std::string timeOfDayText(TimeOfDay time) {
  char buffer[40];
  // Each field is padded to two digits, so 9:5:3 prints "09:05:03". snprintf never writes past the
  // buffer.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return buffer;
}

std::string sessionLogLine(TimeOfDay time, std::string_view message) {
  std::string line = "[" + timeOfDayText(time) + "] ";
  line += shownText(message);
  return line;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Newlines go only between lines, so there is no trailing newline and an empty vector gives an
    // empty string.
    if (i > 0) text.push_back('\n');
    text += lines[i];
  }
  return text;
}

SessionLog SessionLog::started(TimeOfDay at) {
  SessionLog log;
  log.append(at, "Ready. Select a folder, image, or mock disk.");
  log.append(at, "Read-only mode is active.");
  return log;
}

void SessionLog::append(TimeOfDay at, std::string_view message) { lines_.push_back(sessionLogLine(at, message)); }

void SessionLog::clear(TimeOfDay at) {
  lines_.clear();
  append(at, "Log cleared.");
}

}  // namespace vexmoor
