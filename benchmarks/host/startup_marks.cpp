/*
 * Prints timestamped marks for the steps between a window's creation and its web view's first
 * frame. watchStartup allocates one Seen and shares it between the load-changed and draw handlers.
 * This lets onDraw tell a draw after the load committed from an earlier one. markStartup writes
 * each mark as one line and flushes it at once.
 */
#include "startup_marks.hpp"

#include <cstdio>
#include <string>

namespace vexmoor::bench {
namespace {

// What one view has shown so far; lives as long as the process.
struct Seen {
  // Set only by the commit event; onDraw reads it.
  bool committed = false;
  bool drawn = false;
  // Keeps the after-commit mark to a single line.
  bool drawnAfterCommit = false;
};

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto& seen = *static_cast<Seen*>(data);
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      markStartup("host.loadStarted");
      break;
    case WEBKIT_LOAD_REDIRECTED:
      // Redirects are not marked.
      break;
    case WEBKIT_LOAD_COMMITTED:
      seen.committed = true;
      markStartup("host.loadCommitted");
      break;
    case WEBKIT_LOAD_FINISHED:
      markStartup("host.loadFinished");
      break;
  }
}

gboolean onDraw(GtkWidget*, cairo_t*, gpointer data) {
  auto& seen = *static_cast<Seen*>(data);
  // Printed on the first draw whatever the load state.
  if (!seen.drawn) markStartup("host.firstViewDraw");
  seen.drawn = true;
  if (seen.committed && !seen.drawnAfterCommit) {
    seen.drawnAfterCommit = true;
    markStartup("host.viewDrawAfterCommit");
  }
  // FALSE lets the draw signal go on to other handlers.
  return FALSE;
}

}  // namespace

void markStartup(const char* name) {
  // g_get_real_time gives microseconds; dividing by 1000 prints milliseconds to one decimal, so
  // 123456 µs shows as 123.5.
  std::printf("MARK %s %.1f\n", name, static_cast<double>(g_get_real_time()) / 1000.0);
  // Flushed so the mark does not wait in the stdout buffer while the process runs on.
  std::fflush(stdout);
}

void watchStartup(GtkWindow* window, WebKitWebView* view) {
  // Never freed: the handlers may fire at any later time.
  auto* seen = new Seen;
  // Emitted as each web process is launched: a second one is numbered.
  g_signal_connect(webkit_web_view_get_context(view), "initialize-web-extensions",
                   G_CALLBACK(+[](WebKitWebContext*, gpointer) {
                     // Static across all launches in the process: the first is named plainly, the
                     // second "host.webProcessLaunch2".
                     static int launched = 0;
                     ++launched;
                     const std::string name = "host.webProcessLaunch" + (launched == 1 ? "" : std::to_string(launched));
                     markStartup(name.c_str());
                   }),
                   nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), seen);
  // connect_after, so the mark follows the view's own drawing.
  g_signal_connect_after(view, "draw", G_CALLBACK(onDraw), seen);
  g_signal_connect(window, "show", G_CALLBACK(+[](GtkWidget*, gpointer) { markStartup("host.windowShown"); }),
                   nullptr);
  g_signal_connect(window, "map-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                     markStartup("host.windowMapped");
                     // FALSE lets other map-event handlers run.
                     return FALSE;
                   }),
                   nullptr);
}

}  // namespace vexmoor::bench
