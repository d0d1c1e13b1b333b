#pragma once

#include <string>
#include <vector>

#include "vexmoor/common/result.hpp"

namespace vexmoor::host {

// Starts a program found on PATH with an argument list, never a shell: the
// process id, or why it could not start.
Result<int> startProgram(const std::vector<std::string>& arguments);
// Waits for it: its exit code, or 128 plus the signal that ended it.
int waitForProgram(int process);
// Lets it run on; its end is collected on a thread of its own.
void leaveRunning(int process);

}  // namespace vexmoor::host
