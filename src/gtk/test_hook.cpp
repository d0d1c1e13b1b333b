/*
 * Gives test builds control over each window from its page. Every window gets a vexmoorTest
 * channel, plus start and end scripts when the environment names them. A script posts a JSON
 * object whose op picks an action, such as logging, reading the environment, queuing a dialog
 * answer, clicking, taking screenshots, loading foreign pages or sizing windows. It gets back a
 * JSON answer, or an error for an unknown op.
 */
#include "test_hook.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "script_messages.hpp"

namespace vexmoor::host {
namespace {

std::string textOf(const nlohmann::json& message, const char* key) {
  const auto found = message.find(key);
  // A missing key or a value that is not a string gives an empty string.
  return found != message.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Runs a program with an argument list; its exit status, or -1.
int runProgram(std::initializer_list<std::string> arguments) {
  std::vector<gchar*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
  argv.push_back(nullptr);
  gint status = 0;
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, &status,
                    nullptr)) {
    return -1;
  }
  // A nonzero exit and a signal both become 1, so callers see only 0, 1 or -1.
  return g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
}

// A click at a point of the view, through the X server like a user's.
int clickAt(HostWindow& window, double x, double y) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window.view));
  int originX = 0;
  int originY = 0;
  // The view's screen origin turns view coordinates into screen ones; x 10.7 with the view at 100
  // gives 110, because the fraction is cut off.
  gdk_window_get_origin(surface, &originX, &originY);
  return runProgram({"xdotool", "mousemove", "--sync", std::to_string(originX + static_cast<int>(x)),
                     std::to_string(originY + static_cast<int>(y)), "click", "1"});
}

gboolean onTestMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                       gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  // Parsing without exceptions gives a discarded value on bad JSON, which is not an object, so op
  // stays empty and the message ends as an unknown op.
  const nlohmann::json call = nlohmann::json::parse(messageText(message), nullptr, false);
  const std::string op = call.is_object() ? textOf(call, "op") : "";
  nlohmann::json answer = nullptr;
  if (op == "log") {
    std::printf("[%s] %s\n", window.label.c_str(), textOf(call, "text").c_str());
    std::fflush(stdout);
  } else if (op == "env") {
    const char* value = std::getenv(textOf(call, "name").c_str());
    // An unset variable answers null.
    if (value != nullptr) answer = value;
  } else if (op == "answerDialog") {
    const auto value = call.find("value");
    auto& platform = static_cast<TestPlatform&>(window.system->platform());
    // A value that is not a string queues nullopt, the same result a cancelled chooser returns.
    platform.queueAnswer(value != call.end() && value->is_string() ? std::optional(value->get<std::string>())
                                                                   : std::nullopt);
  } else if (op == "click") {
    answer = clickAt(window, call.value("x", 0.0), call.value("y", 0.0));
  } else if (op == "screenshot") {
    answer = runProgram({"import", "-window", "root", textOf(call, "path")});
  } else if (op == "loadForeign") {
    // From now on the navigation guard lets this window leave the page origin.
    window.foreignAllowed = true;
    webkit_web_view_load_uri(window.view, textOf(call, "uri").c_str());
  } else if (op == "windowSize") {
    int width = 0;
    int height = 0;
    gtk_window_get_size(window.window, &width, &height);
    answer = {{"width", width}, {"height", height}};
  } else if (op == "windows") {
    // Every shown top-level window, as a user would count them.
    answer = nlohmann::json::array();
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
      GtkWindow* shown = GTK_WINDOW(item->data);
      if (gtk_window_get_window_type(shown) != GTK_WINDOW_TOPLEVEL || !gtk_widget_get_visible(GTK_WIDGET(shown))) continue;
      int width = 0;
      int height = 0;
      gtk_window_get_size(shown, &width, &height);
      const char* title = gtk_window_get_title(shown);
      answer.push_back({{"title", title != nullptr ? title : ""}, {"width", width}, {"height", height}});
    }
    g_list_free(toplevels);
  } else if (op == "resizeWindow") {
    gtk_window_resize(window.window, call.value("width", 1), call.value("height", 1));
  } else if (op == "done") {
    std::fflush(stdout);
    // Without a code the process exits with 1, so a test that gives none fails.
    std::exit(call.value("code", 1));
  } else {
    // An unknown op answers with an error and returns before the JSON reply below.
    webkit_script_message_reply_return_error_message(reply, ("unknown test op " + op).c_str());
    return TRUE;
  }
  replyWithJson(reply, jsc_value_get_context(message), answer.dump());
  return TRUE;
}

// The script in the file named by the environment variable, run in every
// page the window loads.
void addScriptFile(HostWindow& window, const char* variable, WebKitUserScriptInjectionTime when) {
  const char* scriptPath = std::getenv(variable);
  if (scriptPath == nullptr) return;
  gchar* source = nullptr;
  if (!g_file_get_contents(scriptPath, &source, nullptr, nullptr)) {
    std::fprintf(stderr, "cannot read %s\n", scriptPath);
    // A named but unreadable script ends the process with status 2, so the test never runs without
    // it.
    std::exit(2);
  }
  WebKitUserScript* script =
      webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when, nullptr, nullptr);
  webkit_user_content_manager_add_script(window.content, script);
  webkit_user_script_unref(script);
  g_free(source);
}

}  // namespace

void attachTestHook(HostWindow& window) {
  markStartup("host.viewCreated");
  bench::watchStartup(window.window, window.view);
  listenForMessages(window.content, "vexmoorTest", onTestMessage, &window);
  addScriptFile(window, "VEXMOOR_TEST_START_SCRIPT", WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  addScriptFile(window, "VEXMOOR_TEST_SCRIPT", WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
}

}  // namespace vexmoor::host
