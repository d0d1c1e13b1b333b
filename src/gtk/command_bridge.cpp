/*
 * Answers the page's command messages in a WebKitGTK window. A message passes only when refusalOf
 * accepts the window's label and shown address and it names a known command; the command then runs
 * at once on the window thread when it needs that thread, else on a GTask worker thread whose
 * answer comes back through the main loop. A heap Call holds references on the reply and the
 * JavaScript context until the answer is sent.
 */
#include <string>

#include "script_messages.hpp"
#include "shell.hpp"
#include "vexmoor/host/access.hpp"
#include "vexmoor/host/app_config.hpp"
#include "vexmoor/host/commands.hpp"

namespace vexmoor::host {
namespace {

// One call in flight: the page's promise waits on `reply`.
struct Call {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  Command command;
  nlohmann::json args;
  Platform* platform;
  // Starts as a null JSON value, so it holds something before runCommand fills it.
  CommandAnswer answer = nlohmann::ordered_json();  // until the command has run

  // Drops the references taken when the Call was made, so each Call is deleted once, after its
  // answer is sent.
  ~Call() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
};

void sendAnswer(Call& call) {
  if (!call.answer) {
    webkit_script_message_reply_return_error_message(call.reply, call.answer.error().text.c_str());
    return;
  }
  replyJson(call.reply, call.context, *call.answer);
}

// Runs on a GLib worker thread and only writes call.answer; the reply is sent by answerFromThread.
void runInThread(GTask* task, gpointer, gpointer data, GCancellable*) {
  Call& call = *static_cast<Call*>(data);
  call.answer = runCommand(call.command, call.args, *call.platform);
  g_task_return_boolean(task, TRUE);
}

// Runs in the main context the task was made in, after the worker returns; the Call is freed with
// the task data afterwards.
void answerFromThread(GObject*, GAsyncResult* result, gpointer) {
  sendAnswer(*static_cast<Call*>(g_task_get_task_data(G_TASK(result))));
}

gboolean onCommand(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  const char* shown = webkit_web_view_get_uri(window.view);
  const std::string_view refusal = refusalOf(window.label, shown ? shown : "");
  if (!refusal.empty()) {
    webkit_script_message_reply_return_error_message(reply, std::string(refusal).c_str());
    return TRUE;
  }
  const nlohmann::json call = messageJson(message);
  const auto name = call.is_object() ? call.find("command") : call.end();
  const std::optional<Command> command =
      name != call.end() && name->is_string() ? commandNamed(name->get<std::string>()) : std::nullopt;
  if (!command) {
    webkit_script_message_reply_return_error_message(reply, "Unknown command.");
    return TRUE;
  }
  const auto args = call.find("args");
  auto* pending = new Call{webkit_script_message_reply_ref(reply),
                           JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                           *command,
                           args == call.end() ? nlohmann::json::object() : *args,
                           &window.shell->platform()};
  if (needsWindowThread(*command)) {
    // A dialog runs its own loop until the user answers.
    pending->answer = runCommand(pending->command, pending->args, *pending->platform);
    sendAnswer(*pending);
    delete pending;
    return TRUE;
  }
  GTask* task = g_task_new(nullptr, nullptr, answerFromThread, nullptr);
  // The task owns pending from here: its destroy notify deletes the Call once answerFromThread has
  // run.
  g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<Call*>(data); });
  g_task_run_in_thread(task, runInThread);
  // Drops this function's reference; the running task keeps its own until its callback has
  // finished.
  g_object_unref(task);
  return TRUE;
}

}  // namespace

void attachCommandBridge(HostWindow& window) {
  listenForMessages(window.content, kCommandHandlerName, onCommand, &window);
}

}  // namespace vexmoor::host
