#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vexmoor/common/result.hpp"
#include "vexmoor/host/page_files.hpp"
#include "vexmoor/host/window_system.hpp"

// The program's start, the same on every window system; each platform's
// main only says how its window system starts.
namespace vexmoor::host {

// The platform's window system over the page files, or why it cannot start
// (no display, say).
using StartWindowSystem = std::function<Result<std::unique_ptr<WindowSystem>>(PageFiles)>;

// Shows a fatal start-up error where the user sees it, besides standard
// error (a message box on Windows).
using ShowFailure = std::function<void(const std::string&)>;

// Builds the program's context, starts the window system, opens the main
// window with the page and runs until the last window closes. Answers the
// process exit code: 0, or 101 after a fatal start-up error written to
// standard error and shown.
int run(const StartWindowSystem& start, const ShowFailure& show = {});

}  // namespace vexmoor::host
