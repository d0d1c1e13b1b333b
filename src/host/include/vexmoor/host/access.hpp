#pragma once

#include <string_view>

// Who may use the host: the two page windows, showing a page of the host's
// own origin. Anything else (another label, a page loaded from elsewhere)
// is refused before a command runs. The origin is the window system's:
// "vexmoor://app" in the desktop host.
namespace vexmoor::host {

// True for a URI of `origin` followed by nothing, "/", "?" or "#". For
// "vexmoor://app", "vexmoor://app.evil/" and "vexmoor://application" are not.
bool isPageOrigin(std::string_view uri, std::string_view origin);

// A frame may show these without leaving its parent's origin.
bool isInheritedOrigin(std::string_view uri);

bool isGrantedWindow(std::string_view label);

// The failure text of a refused call; empty when the call may go on.
std::string_view refusalOf(std::string_view label, std::string_view uri, std::string_view origin);

}  // namespace vexmoor::host
