#pragma once

namespace vexmoor::host {

// Starts the desktop program: builds its context, opens the main window
// with the page and runs until the last window closes. Answers the process
// exit code: 0, or 101 after a fatal start-up error written to stderr.
int run();

}  // namespace vexmoor::host
