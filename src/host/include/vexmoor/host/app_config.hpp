#pragma once

#include "vexmoor/version.hpp"

// What the desktop program is, fixed when it is built.
namespace vexmoor::host {

inline constexpr const char* kProductName = "Vexmoor";
using vexmoor::kVersion;
inline constexpr const char* kPackageName = "vexmoor";
inline constexpr const char* kDescription = "Native shell for Vexmoor";
inline constexpr const char* kAuthors = "Vexmoor contributors";
// Names the per-user folder that keeps the page's stored settings.
inline constexpr const char* kApplicationId = "org.vexmoor.vexmoor";

// The page's own origin: every page file is served from it, and only pages
// of it may call the host.
inline constexpr const char* kPageScheme = "vexmoor";
inline constexpr const char* kPageOrigin = "vexmoor://app";

inline constexpr const char* kMainWindowLabel = "main";
inline constexpr const char* kBrowserWindowLabel = "container-browser";

struct WindowSize {
  int width;
  int height;
};

inline constexpr WindowSize kMainWindowSize{1280, 760};
inline constexpr WindowSize kMainWindowMinimum{820, 560};

// The name under which the page finds the command bridge
// (window.webkit.messageHandlers.vexmoor) and the window interface.
inline constexpr const char* kCommandHandlerName = "vexmoor";
inline constexpr const char* kWindowHandlerName = "vexmoorWindows";

}  // namespace vexmoor::host
