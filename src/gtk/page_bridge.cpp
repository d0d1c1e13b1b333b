/*
 * Connects a window's two script-message channels to the host's answering code and sends each
 * answer back to the page. A message arrives on the window thread and is passed on as JSON text,
 * together with the caller's label and shown URI. The answer may come from any thread. replyTo
 * holds the reply and its script context until deliver answers on the window thread and releases
 * them.
 */
#include <string>

#include "gtk_windows.hpp"
#include "script_messages.hpp"
#include "vexmoor/host/page_calls.hpp"

namespace vexmoor::host {
namespace {

void deliver(WebKitScriptMessageReply* reply, JSCContext* context, const Result<std::string>& answer) {
  if (answer) {
    replyWithJson(reply, context, *answer);
  } else {
    webkit_script_message_reply_return_error_message(reply, answer.error().text.c_str());
  }
  // These release the references replyTo took, so each reply must be delivered exactly once.
  webkit_script_message_reply_unref(reply);
  g_object_unref(context);
}

// WebKit's objects are only touched on the window thread, whichever thread
// made the answer.
Reply replyTo(HostWindow& window, JSCValue* message, WebKitScriptMessageReply* reply) {
  webkit_script_message_reply_ref(reply);
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  return [system = window.system, reply, context](Result<std::string> answer) {
    system->onWindowThread([reply, context, answer = std::move(answer)] { deliver(reply, context, answer); });
  };
}

Caller callerOf(const HostWindow& window) {
  // Before anything has loaded the view has no URI, and the caller then carries an empty one.
  const char* shown = webkit_web_view_get_uri(window.view);
  return Caller{window.label, shown ? shown : ""};
}

gboolean onCommand(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  answerCommand(*window.system, callerOf(window), messageText(message), replyTo(window, message, reply));
  // Returning TRUE keeps the reply open for answering later through the reply object.
  return TRUE;
}

gboolean onWindowRequest(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                         gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  answerWindowRequest(*window.system, callerOf(window), messageText(message), replyTo(window, message, reply));
  return TRUE;
}

}  // namespace

// The command bridge (window.webkit.messageHandlers.vexmoor) and the window
// interface (vexmoorWindows), each answered above the window system.
void attachPageBridge(HostWindow& window) {
  listenForMessages(window.content, kCommandHandlerName, onCommand, &window);
  listenForMessages(window.content, kWindowHandlerName, onWindowRequest, &window);
}

}  // namespace vexmoor::host
