/*
 * Formats a window event as one-line JSON with label, event name and payload; bytes that are not
 * UTF-8 become replacement characters instead of failing the dump.
 */
#include "vexmoor/host/window_system.hpp"

#include <nlohmann/json.hpp>

namespace vexmoor::host {
namespace {

std::string_view nameOf(WindowEvent event) {
  switch (event) {
    case WindowEvent::Created:
      return "created";
    case WindowEvent::Destroyed:
      return "destroyed";
    case WindowEvent::Error:
      return "error";
  }
  return "error";
}

}  // namespace

std::string windowEventDetail(std::string_view label, WindowEvent event, std::string_view payload) {
  const nlohmann::json detail = {{"label", label}, {"event", nameOf(event)}, {"payload", payload}};
  return detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vexmoor::host
