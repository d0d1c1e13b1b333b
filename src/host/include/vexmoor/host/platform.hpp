#pragma once

#include <optional>
#include <string>

#include "vexmoor/common/result.hpp"

// What the commands need from the desktop they run on: dialogs and handing
// a folder or a link to the system. One implementation per platform.
namespace vexmoor::host {

class Platform {
 public:
  virtual ~Platform() = default;

  // The chosen folder; nothing when the user cancels.
  virtual std::optional<std::string> chooseFolder(const std::string& title) = 0;
  // The chosen file path; nothing when the user cancels.
  virtual std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& defaultName) = 0;
  // Shows the folder in the file manager and waits for the program to end.
  virtual Result<void> revealFolder(const std::string& path) = 0;
  // Hands a web, telephone or mail link to the program the system opens it
  // with, without waiting.
  virtual Result<void> openExternalUrl(const std::string& url) = 0;
};

}  // namespace vexmoor::host
