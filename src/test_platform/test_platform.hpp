#pragma once

// Compiled only into the test programs: dialogs answered by the test.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "vexmoor/host/platform.hpp"

namespace vexmoor::host {

// The given platform, with each dialog answered by the next answer the test
// queued (none queued: cancelled). Each dialog is noted on standard output.
class TestPlatform : public Platform {
 public:
  explicit TestPlatform(Platform& real) : real_(real) {}

  void queueAnswer(std::optional<std::string> answer);

  std::optional<std::string> chooseFolder(const std::string& title) override;
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& defaultName) override;
  Result<void> revealFolder(const std::string& path) override { return real_.revealFolder(path); }
  Result<void> openExternalUrl(const std::string& url) override { return real_.openExternalUrl(url); }

 private:
  std::optional<std::string> next(const std::string& dialog);

  Platform& real_;
  std::mutex lock_;
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace vexmoor::host
