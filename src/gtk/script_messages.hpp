#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace vexmoor::host {

// Every page-to-host channel is a script message answered with a reply: the
// page's postMessage then resolves with the answer or rejects with the text.
using ScriptMessageHandler = gboolean (*)(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer);

void listenForMessages(WebKitUserContentManager* content, const char* name, ScriptMessageHandler handler,
                       gpointer data);

// The message as JSON text; "null" when it has no JSON form.
std::string messageText(JSCValue* message);

// Answers with the value of the JSON text.
void replyWithJson(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& json);

}  // namespace vexmoor::host
