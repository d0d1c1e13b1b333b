#pragma once

#include <string>
#include <string_view>

#include "vexmoor/host/window_system.hpp"

// The page's two channels into the host, answered the same over any window
// system: the command bridge and the window interface. A backend hands over
// each call as JSON text with who made it; the answer comes through the
// reply, possibly later and from another thread.
namespace vexmoor::host {

// Who made a call: the label of its window and the address its page shows.
struct Caller {
  std::string label;
  std::string pageUri;
};

// {"command": NAME, "args": {...}}: one of the host commands. Refused unless
// the caller may use the host; a dialog runs on the window thread, every
// other command on a worker.
void answerCommand(WindowSystem& windows, const Caller& caller, std::string_view message, Reply reply);

// A window request (window_requests.hpp), with the same refusal, run on the
// window thread.
void answerWindowRequest(WindowSystem& windows, const Caller& caller, std::string_view message, Reply reply);

}  // namespace vexmoor::host
