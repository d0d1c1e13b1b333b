#pragma once

#include <string>

#include "vexmoor/common/result.hpp"
#include "vexmoor/host/window_requests.hpp"

// Shows a page address in a browser window of its own. The address carries
// the secret in its fragment, which a browser never sends to a server.
namespace vexmoor::host {

// The program named by VEXMOOR_BROWSER, when set, gets the address as its
// one argument (tests catch the address this way). Otherwise on Windows:
// Edge as an application window, else the default browser; elsewhere
// xdg-open on a desktop, else the address is left in a private file whose
// name is printed.
Result<void> launchPageWindow(const std::string& address, const NewWindow& window);

}  // namespace vexmoor::host
