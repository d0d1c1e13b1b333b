/*
 * Thin helpers over WebKit's script messages with reply: registering a named channel, reading a
 * message as JSON text, and answering with a value built from JSON.
 */
#include "script_messages.hpp"

namespace vexmoor::host {

void listenForMessages(WebKitUserContentManager* content, const char* name, ScriptMessageHandler handler,
                       gpointer data) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, name, nullptr);
  // The handler is connected to the signal detailed with the channel name, so it sees only that
  // channel's messages.
  const std::string signal = std::string("script-message-with-reply-received::") + name;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(handler), data);
}

std::string messageText(JSCValue* message) {
  gchar* json = jsc_value_to_json(message, 0);
  std::string text = json ? json : "null";
  g_free(json);
  return text;
}

void replyWithJson(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& json) {
  JSCValue* answer = jsc_value_new_from_json(context, json.c_str());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
}

}  // namespace vexmoor::host
