#pragma once

// A desktop for the host's tests: dialogs answered from the test, every
// call to the desktop recorded.

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/host/platform.hpp"

namespace vexmoor::testing {

struct FakePlatform : host::Platform {
  std::optional<std::string> folder;
  std::optional<std::string> saveAs;
  Result<void> launchFailure;
  std::vector<std::string> calls;

  std::optional<std::string> chooseFolder(const std::string& title) override {
    calls.push_back("folder: " + title);
    return folder;
  }
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& name) override {
    calls.push_back("save: " + title + " | " + name);
    return saveAs;
  }
  Result<void> revealFolder(const std::string& path) override {
    calls.push_back("reveal: " + path);
    return launchFailure;
  }
  Result<void> openExternalUrl(const std::string& url) override {
    calls.push_back("open: " + url);
    return launchFailure;
  }
};

}  // namespace vexmoor::testing
