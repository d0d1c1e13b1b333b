#pragma once

#include "vexmoor/host/platform.hpp"

namespace vexmoor::host {

// The browser host's desktop. Windows: the system's folder and save dialogs
// (IFileDialog), explorer.exe for a folder, ShellExecuteW for a link.
// Elsewhere it serves where there is no display: no dialog can be shown, so
// each answers as cancelled and the page keeps its default output folder;
// folders and links go to xdg-open, started with an argument list.
class SystemPlatform : public Platform {
 public:
  SystemPlatform();
  ~SystemPlatform() override;

  std::optional<std::string> chooseFolder(const std::string& title) override;
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& defaultName) override;
  Result<void> revealFolder(const std::string& path) override;
  Result<void> openExternalUrl(const std::string& url) override;
};

}  // namespace vexmoor::host
