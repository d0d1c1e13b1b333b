// Bench only: the floor under the desktop program's start. A bare WebKitGTK
// window on the default web context showing one static page served from a
// custom scheme, with the same start script and marks as the program's test
// build (VEXMOOR_TEST_START_SCRIPT); it ends once the page has sent its marks.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gtk/script_messages.hpp"
#include "startup_marks.hpp"

namespace {

// About what the program's first frame shows: a framed panel of text on a
// dark ground, no script and no file besides the document.
constexpr std::string_view kPage = R"(<!doctype html>
<html lang="en">
  <head>
    <meta charset="UTF-8" />
    <title>Bare</title>
    <style>
      body { margin: 0; background: #20242a; color: #e8e8e8; font: 14px sans-serif; }
      .panel { margin: 40px; padding: 24px; border: 2px solid #8a9099; border-radius: 8px; background: #2f343c; }
      .lcd { width: 320px; height: 64px; background: #9fc18a; color: #1d2a16; font: 20px monospace; padding: 8px; }
    </style>
  </head>
  <body>
    <div class="panel" data-bench-frame>
      <h1>Bare window</h1>
      <div class="lcd">READY</div>
    </div>
  </body>
</html>
)";

void serve(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage.data(), static_cast<gssize>(kPage.size()), nullptr);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(kPage.size()));
  webkit_uri_scheme_response_set_content_type(response, "text/html; charset=utf-8");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// The start script's one message holds every mark: print it and end.
gboolean onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply*, gpointer) {
  JSCValue* text = jsc_value_object_get_property(message, "text");
  gchar* marks = jsc_value_to_string(text);
  std::printf("%s\n", marks);
  std::fflush(stdout);
  std::exit(0);
}

void addStartScript(WebKitUserContentManager* content) {
  const char* path = std::getenv("VEXMOOR_TEST_START_SCRIPT");
  gchar* source = nullptr;
  if (path == nullptr || !g_file_get_contents(path, &source, nullptr, nullptr)) {
    std::fprintf(stderr, "bare-window: set VEXMOOR_TEST_START_SCRIPT to the start script\n");
    std::exit(2);
  }
  WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  g_free(source);
}

}  // namespace

int main() {
  using vexmoor::bench::markStartup;
  markStartup("host.main");
  if (!gtk_init_check(nullptr, nullptr)) return 101;
  markStartup("host.gtkReady");
  webkit_web_context_register_uri_scheme(webkit_web_context_get_default(), "vexmoor", serve, nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  addStartScript(content);
  vexmoor::host::listenForMessages(content, "vexmoorTest", onMessage, nullptr);
  markStartup("host.webContext");
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  markStartup("host.viewCreated");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 760);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  vexmoor::bench::watchStartup(GTK_WINDOW(window), WEBKIT_WEB_VIEW(view));
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "vexmoor://app/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
