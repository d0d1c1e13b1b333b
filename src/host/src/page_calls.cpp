/*
 * Receives the page's two kinds of message, commands and window requests, and answers each through
 * its Reply. Both first refuse a caller whose label and page address refusalOf rejects against the
 * page origin. They then parse the message and answer parse problems at once. Valid work is queued
 * as a closure that owns the reply and copies of the message parts: window requests and dialog
 * commands run on the window thread, and other commands run on a worker.
 */
#include "vexmoor/host/page_calls.hpp"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "vexmoor/host/access.hpp"
#include "vexmoor/host/commands.hpp"

namespace vexmoor::host {
namespace {

using Json = nlohmann::json;

// A message that is not JSON reads as a discarded value, which no rule
// accepts.
Json parsed(std::string_view message) { return Json::parse(message, nullptr, false); }

// A path from the file system may hold bytes that are not UTF-8: they
// travel as replacement characters rather than failing the answer.
template <class AnyJson>
std::string text(const AnyJson& value) {
  // Dumped compactly: an indent of -1 puts everything on one line.
  return value.dump(-1, ' ', false, AnyJson::error_handler_t::replace);
}

std::optional<Error> refusal(const WindowSystem& windows, const Caller& caller) {
  const std::string_view why = refusalOf(caller.label, caller.pageUri, windows.pageOrigin());
  if (why.empty()) return std::nullopt;
  return makeError(ErrorCode::refused, std::string(why));
}

Result<std::string> replyOf(const CommandAnswer& answer) {
  if (!answer) return answer.error();
  return text(*answer);
}

Result<std::string> perform(WindowSystem& windows, const std::string& asking, const WindowRequest& request) {
  using Op = WindowRequest::Op;
  // Operations that return nothing answer the JSON text null.
  const std::string nothing = "null";
  // Current needs no window check: it answers the asking window's own label.
  if (request.op == Op::Current) return text(Json(asking));
  if (request.op == Op::Exists) return text(Json(windows.isOpen(request.label)));
  if (request.op == Op::Create) {
    if (windows.isOpen(request.label)) {
      return makeError(ErrorCode::refused, "A window labelled " + request.label + " is already open.");
    }
    Result<void> opened = windows.open(request.label, request.window);
    if (!opened) return opened.error();
    // The Created event goes out only after open succeeds.
    windows.notify(request.label, WindowEvent::Created, "");
    return nothing;
  }
  if (!windows.isOpen(request.label)) {
    return makeError(ErrorCode::notFound, "No window is labelled " + request.label + ".");
  }
  if (request.op == Op::Show) windows.show(request.label);
  if (request.op == Op::Focus) windows.focus(request.label);
  if (request.op == Op::Close) windows.close(request.label);
  return nothing;
}

}  // namespace

void answerCommand(WindowSystem& windows, const Caller& caller, std::string_view message, Reply reply) {
  if (std::optional<Error> refused = refusal(windows, caller)) {
    reply(std::move(*refused));
    return;
  }
  const Json call = parsed(message);
  // Anything that is not an object, including unparsable text, reads as an unknown command.
  const auto name = call.is_object() ? call.find("command") : call.end();
  const std::optional<Command> command =
      name != call.end() && name->is_string() ? commandNamed(name->get<std::string>()) : std::nullopt;
  if (!command) {
    reply(makeError(ErrorCode::invalidInput, "Unknown command."));
    return;
  }
  const auto args = call.find("args");
  // A missing args becomes an empty object; windows is held by reference, so it must outlive the
  // queued work.
  auto work = [&windows, command = *command, args = args == call.end() ? Json::object() : *args,
               reply = std::move(reply)] { reply(replyOf(runCommand(command, args, windows.platform()))); };
  if (needsWindowThread(*command)) {
    windows.onWindowThread(std::move(work));
  } else {
    windows.onWorker(std::move(work));
  }
}

void answerWindowRequest(WindowSystem& windows, const Caller& caller, std::string_view message, Reply reply) {
  if (std::optional<Error> refused = refusal(windows, caller)) {
    reply(std::move(*refused));
    return;
  }
  // parseWindowRequest gets the same discarded value for bad JSON and refuses it as a non-object.
  Result<WindowRequest> request = parseWindowRequest(parsed(message), windows.pageOrigin());
  if (!request) {
    reply(request.error());
    return;
  }
  windows.onWindowThread([&windows, asking = caller.label, request = std::move(*request), reply = std::move(reply)] {
    reply(perform(windows, asking, request));
  });
}

}  // namespace vexmoor::host
