/*
 * Answers the page's window requests that arrive on the window handler. Each message is checked
 * against the calling window's label and shown address, parsed into a request and run against the
 * shell, and its JSON result or failure text goes back through the reply. A window made by a
 * create request also gets a load-failure listener that reports failures to every page as "error"
 * events. The HostWindow pointer given to attachWindowInterface is dereferenced on every message.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "script_messages.hpp"
#include "shell.hpp"
#include "vexmoor/host/access.hpp"
#include "vexmoor/host/app_config.hpp"

namespace vexmoor::host {
namespace {

// Connected to each window a create request makes: a failed load becomes an "error" event for that
// label whose payload is the failing address, ": " and the GError text.
void onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  window.shell->notifyWindowEvent(window.label, "error", std::string(uri) + ": " + error->message);
}

// Runs one request of the page; answers its result, or the failure text.
Result<nlohmann::json> perform(HostWindow& from, const WindowRequest& request) {
  Shell& shell = *from.shell;
  // Current, Exists and Create are answered before the lookup below, since none of them needs the
  // labelled window to exist already.
  if (request.op == WindowRequest::Op::Current) return nlohmann::json(from.label);
  if (request.op == WindowRequest::Op::Exists) return nlohmann::json(shell.find(request.label) != nullptr);
  if (request.op == WindowRequest::Op::Create) {
    HostWindow* made = shell.openWindow(request.label, request.window);
    // A null window from openWindow is reported to the page as the label being taken.
    if (made == nullptr) return makeError(ErrorCode::refused, "A window labelled " + request.label + " is already open.");
    g_signal_connect(made->view, "load-failed", G_CALLBACK(onLoadFailed), made);
    shell.notifyWindowEvent(made->label, "created", "");
    return nlohmann::json(nullptr);
  }
  HostWindow* target = shell.find(request.label);
  // Show, Focus and Close share this lookup, so an unknown label answers notFound instead of doing
  // nothing.
  if (target == nullptr) return makeError(ErrorCode::notFound, "No window is labelled " + request.label + ".");
  switch (request.op) {
    case WindowRequest::Op::Show:
      gtk_widget_show(GTK_WIDGET(target->window));
      break;
    case WindowRequest::Op::Focus:
      gtk_window_present(target->window);
      break;
    case WindowRequest::Op::Close:
      // Closed once this answer is on its way: the asking window may be the one closing.
      g_idle_add(
          [](gpointer data) {
            // The reference taken when the idle source was added keeps the window object alive
            // until this runs; it is dropped once the window is closed.
            gtk_window_close(GTK_WINDOW(data));
            g_object_unref(data);
            return G_SOURCE_REMOVE;
          },
          g_object_ref(target->window));
      break;
    default:
      break;
  }
  return nlohmann::json(nullptr);
}

gboolean onWindowRequest(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                         gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  const char* shown = webkit_web_view_get_uri(window.view);
  // A view with no address yet is checked as an empty address.
  const std::string_view refusal = refusalOf(window.label, shown ? shown : "");
  if (!refusal.empty()) {
    webkit_script_message_reply_return_error_message(reply, std::string(refusal).c_str());
    return TRUE;
  }
  const nlohmann::json parsed = messageJson(message);
  const auto request = parseWindowRequest(parsed);
  // A parse failure is passed on as the answer's error, so both kinds of failure reach the page
  // through the same error reply.
  const Result<nlohmann::json> answer = request ? perform(window, *request) : Result<nlohmann::json>(request.error());
  if (answer) {
    replyJson(reply, jsc_value_get_context(message), *answer);
  } else {
    webkit_script_message_reply_return_error_message(reply, answer.error().text.c_str());
  }
  return TRUE;
}

}  // namespace

void attachWindowInterface(HostWindow& window) {
  listenForMessages(window.content, kWindowHandlerName, onWindowRequest, &window);
}

}  // namespace vexmoor::host
