#pragma once

#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

namespace vexmoor::host {

// Every page-to-host channel is a script message answered with a reply: the
// page's postMessage then resolves with the answer or rejects with the text.
using ScriptMessageHandler = gboolean (*)(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer);

void listenForMessages(WebKitUserContentManager* content, const char* name, ScriptMessageHandler handler,
                       gpointer data);

// The message as JSON; a discarded value when it is not JSON.
nlohmann::json messageJson(JSCValue* message);

void replyJson(WebKitScriptMessageReply* reply, JSCContext* context, const nlohmann::json& value);

}  // namespace vexmoor::host
