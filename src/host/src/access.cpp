/*
 * Decides whether a window may call the host: its label must be one of the two granted windows,
 * and its page address must begin with the origin exactly, followed by nothing or by "/", "?" or
 * "#".
 */
#include "vexmoor/host/access.hpp"

#include "vexmoor/host/app_config.hpp"

namespace vexmoor::host {

bool isPageOrigin(std::string_view uri, std::string_view origin) {
  // An empty origin refuses every address, so an unset origin never matches everything.
  if (origin.empty() || uri.substr(0, origin.size()) != origin) return false;
  if (uri.size() == origin.size()) return true;
  const char next = uri[origin.size()];
  return next == '/' || next == '?' || next == '#';
}

bool isInheritedOrigin(std::string_view uri) { return uri == "about:blank" || uri == "about:srcdoc"; }

bool isGrantedWindow(std::string_view label) { return label == kMainWindowLabel || label == kBrowserWindowLabel; }

std::string_view refusalOf(std::string_view label, std::string_view uri, std::string_view origin) {
  // The label is tested first, so a foreign window on a foreign page gets the window message.
  if (!isGrantedWindow(label)) return "Command refused: this window may not call the host.";
  if (!isPageOrigin(uri, origin)) return "Command refused: the page is not Vexmoor's own.";
  return {};
}

}  // namespace vexmoor::host
