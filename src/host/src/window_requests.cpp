/*
 * Checks a window request from the page before anything acts on it. parseWindowRequest matches the
 * op name, requires a label for every op except current, and lets create name only the browser
 * window. newWindow then builds the window's settings, with pageAddress keeping the address on the
 * page origin. Sizes come through pixels and switches through flag, so loose input falls back to
 * defaults instead of failing.
 */
#include "vexmoor/host/window_requests.hpp"

#include <array>
#include <utility>

#include "vexmoor/host/access.hpp"

namespace vexmoor::host {
namespace {

using Op = WindowRequest::Op;

constexpr std::array<std::pair<std::string_view, Op>, 6> kOps{{
    {"current", Op::Current},
    {"exists", Op::Exists},
    {"create", Op::Create},
    {"show", Op::Show},
    {"focus", Op::Focus},
    {"close", Op::Close},
}};

std::optional<int> pixels(const nlohmann::json& message, const char* key) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  // Written negated so that NaN fails too; the range is 1 to 100000, and rounding turns 640.4 into
  // 640 and 640.5 into 641.
  if (!(value >= 1 && value <= 100000)) return std::nullopt;
  return static_cast<int>(value + 0.5);
}

bool flag(const nlohmann::json& message, const char* key) {
  const auto found = message.find(key);
  // A missing or non-boolean value counts as true, so resizable: "no" leaves a window resizable.
  return found == message.end() || !found->is_boolean() || found->get<bool>();
}

Result<NewWindow> newWindow(const nlohmann::json& message, std::string_view origin) {
  NewWindow window;
  const auto url = message.find("url");
  if (url == message.end() || !url->is_string()) {
    return makeError(ErrorCode::invalidInput, "A new window needs an address.");
  }
  std::optional<std::string> uri = pageAddress(url->get<std::string>(), origin);
  if (!uri) return makeError(ErrorCode::refused, "A new window may only show Vexmoor's own page.");
  window.uri = *uri;
  const auto title = message.find("title");
  window.title = title != message.end() && title->is_string() ? title->get<std::string>() : kProductName;
  const auto width = pixels(message, "width");
  const auto height = pixels(message, "height");
  // A size is set only when both sides are valid; one side alone is dropped.
  if (width && height) window.size = {*width, *height};
  const auto minWidth = pixels(message, "minWidth");
  const auto minHeight = pixels(message, "minHeight");
  if (minWidth && minHeight) window.minimum = WindowSize{*minWidth, *minHeight};
  window.resizable = flag(message, "resizable");
  window.maximizable = flag(message, "maximizable");
  return window;
}

}  // namespace

std::optional<std::string> pageAddress(const std::string& url, std::string_view origin) {
  // Absolute addresses already on the page origin pass unchanged.
  if (isPageOrigin(url, origin)) return url;
  // A relative address: no scheme, no host of its own.
  if (url.find(':') != std::string::npos || url.rfind("//", 0) == 0 || url.rfind("\\", 0) == 0) return std::nullopt;
  // An empty address gives the origin plus /, while /a.html and a.html both give the origin plus
  // /a.html.
  if (url.empty() || url.front() == '/') return std::string(origin) + (url.empty() ? "/" : url);
  return std::string(origin) + "/" + url;
}

Result<WindowRequest> parseWindowRequest(const nlohmann::json& message, std::string_view origin) {
  if (!message.is_object()) return makeError(ErrorCode::invalidInput, "A window request must be an object.");
  const auto op = message.find("op");
  if (op == message.end() || !op->is_string()) {
    return makeError(ErrorCode::invalidInput, "A window request needs an op.");
  }
  const std::string name = op->get<std::string>();
  WindowRequest request;
  bool known = false;
  for (const auto& [opName, value] : kOps) {
    if (opName == name) {
      request.op = value;
      known = true;
    }
  }
  // An unknown op is a refusal rather than an input error.
  if (!known) return makeError(ErrorCode::refused, "Window operation " + name + " is not permitted.");
  if (request.op == Op::Current) return request;

  const auto label = message.find("label");
  if (label == message.end() || !label->is_string() || label->get<std::string>().empty()) {
    return makeError(ErrorCode::invalidInput, "Window operation " + name + " needs a window label.");
  }
  request.label = label->get<std::string>();
  // The label is checked as non-empty before the create rule, so a create without a label reports
  // the missing label.
  if (request.op != Op::Create) return request;

  if (request.label != kBrowserWindowLabel) {
    return makeError(ErrorCode::refused, std::string("Only the ") + kBrowserWindowLabel + " window can be created.");
  }
  Result<NewWindow> window = newWindow(message, origin);
  if (!window) return window.error();
  request.window = std::move(*window);
  return request;
}

}  // namespace vexmoor::host
