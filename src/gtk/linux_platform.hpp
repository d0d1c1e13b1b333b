#pragma once

#include <gtk/gtk.h>

#include "vexmoor/host/platform.hpp"

namespace vexmoor::host {

// GTK's native dialogs; folders and links go to xdg-open, started with an
// argument list and no shell.
class LinuxPlatform : public Platform {
 public:
  std::optional<std::string> chooseFolder(const std::string& title) override;
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& defaultName) override;
  Result<void> revealFolder(const std::string& path) override;
  Result<void> openExternalUrl(const std::string& url) override;
};

}  // namespace vexmoor::host
