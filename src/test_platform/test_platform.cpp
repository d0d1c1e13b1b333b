/*
 * Answers dialogs from a queue the test fills, under one lock, printing and flushing each dialog
 * before it is answered.
 */
#include "test_platform.hpp"

#include <cstdio>

namespace vexmoor::host {

void TestPlatform::queueAnswer(std::optional<std::string> answer) {
  std::lock_guard guard(lock_);
  answers_.push_back(std::move(answer));
}

std::optional<std::string> TestPlatform::next(const std::string& dialog) {
  std::lock_guard guard(lock_);
  std::printf("[dialog] %s\n", dialog.c_str());
  std::fflush(stdout);
  // An empty queue answers nullopt, which a caller sees as cancelled.
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<std::string> TestPlatform::chooseFolder(const std::string& title) { return next(title); }

std::optional<std::string> TestPlatform::chooseSaveFile(const std::string& title, const std::string& defaultName) {
  // A save dialog is logged as "title | defaultName".
  return next(title + " | " + defaultName);
}

}  // namespace vexmoor::host
