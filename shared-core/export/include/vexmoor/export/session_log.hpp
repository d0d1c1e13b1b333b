#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexmoor {

// A local time of day; the caller reads the clock.
struct TimeOfDay {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
};

// "14:03:27": 24-hour, zero-padded.
std::string timeOfDayText(TimeOfDay time);

// "[14:03:27] {message}".
std::string sessionLogLine(TimeOfDay time, std::string_view message);

// Lines joined by line feeds, with no final line feed.
std::string joinLines(const std::vector<std::string>& lines);

// The log lines of one session, oldest first.
class SessionLog {
 public:
  // A new window's log: its two opening lines, stamped with its start.
  static SessionLog started(TimeOfDay at);

  void append(TimeOfDay at, std::string_view message);

  // Replaces every line by one "Log cleared." line.
  void clear(TimeOfDay at);

  const std::vector<std::string>& lines() const { return lines_; }

  // The text saved or copied: the lines joined by line feeds.
  std::string text() const { return joinLines(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vexmoor
