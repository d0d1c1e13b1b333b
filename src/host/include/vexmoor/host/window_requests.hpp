#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vexmoor/common/result.hpp"
#include "vexmoor/host/app_config.hpp"

// The page's window interface: what it may ask of the host's windows. A
// window may be found, created (only the container browser), shown,
// focused and closed; its size, place and title are the user's alone.
namespace vexmoor::host {

struct NewWindow {
  std::string uri;  // absolute, of the page origin
  std::string title;
  WindowSize size{800, 600};
  std::optional<WindowSize> minimum;
  bool resizable = true;
  bool maximizable = true;
};

struct WindowRequest {
  enum class Op { Current, Exists, Create, Show, Focus, Close };
  Op op = Op::Current;
  std::string label;
  NewWindow window;  // for Create
};

// {"op": "exists", "label": "container-browser"}, {"op": "create", "label":
// ..., "url": ..., "title": ..., "width": ..., "height": ..., "minWidth": ...,
// "minHeight": ..., "resizable": ..., "maximizable": ...}; a new window's
// address is resolved against `origin`. Anything else, and every request to
// change a window's size, place or title, is refused with its text.
Result<WindowRequest> parseWindowRequest(const nlohmann::json& message, std::string_view origin);

// A page address made absolute: "index.html?browser=detached" and
// "/index.html" resolve against `origin`; an absolute address must already
// be of it. Nothing for any other address.
std::optional<std::string> pageAddress(const std::string& url, std::string_view origin);

}  // namespace vexmoor::host
