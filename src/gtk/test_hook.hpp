#pragma once

// Compiled only into the test program: a page-side handle for tests to
// drive the real windows, and dialogs answered by the test.
#include <deque>
#include <mutex>

#include "gtk_windows.hpp"

namespace vexmoor::host {

// The given platform, with each dialog answered by the next answer the test
// queued (none queued: cancelled).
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

// window.webkit.messageHandlers.vexmoorTest and the scripts named by
// VEXMOOR_TEST_START_SCRIPT (at document start) and VEXMOOR_TEST_SCRIPT (once
// the document is parsed), in every window: a script tells the windows apart
// by the page's address.
void attachTestHook(HostWindow& window);

}  // namespace vexmoor::host
