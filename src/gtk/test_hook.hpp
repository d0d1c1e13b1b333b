#pragma once

// Compiled only into the test program: a page-side handle for tests to
// drive the real windows.
#include "gtk_windows.hpp"
#include "startup_marks.hpp"
#include "test_platform/test_platform.hpp"

namespace vexmoor::host {

// window.webkit.messageHandlers.vexmoorTest and the scripts named by
// VEXMOOR_TEST_START_SCRIPT (at document start) and VEXMOOR_TEST_SCRIPT (once
// the document is parsed), in every window: a script tells the windows apart
// by the page's address. The window's start-up moments are marked on
// standard output.
void attachTestHook(HostWindow& window);

using bench::markStartup;

}  // namespace vexmoor::host
