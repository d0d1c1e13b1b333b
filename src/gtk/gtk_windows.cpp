/*
 * Keeps the GTK host's windows, one WebKitWebView per label, all sharing one web context that
 * serves the page's files and stores data in per-user folders. open builds a window, attaches the
 * bridges and adds it to the map before loading the address; the destroy signal removes it, tells
 * the remaining pages, and quits the GTK loop when none remain. Work for the window thread runs at
 * once when already on the loop's thread or is queued to the default main context; other work goes
 * to GTask worker threads.
 */
#include "gtk_windows.hpp"

namespace vexmoor::host {
namespace {

// The page's settings live in a per-user folder named after the
// application identifier; caches in the user's cache folder.
WebKitWebContext* newWebContext() {
  gchar* data = g_build_filename(g_get_user_data_dir(), kApplicationId, nullptr);
  gchar* cache = g_build_filename(g_get_user_cache_dir(), kApplicationId, nullptr);
  WebKitWebsiteDataManager* storage = webkit_website_data_manager_new("base-data-directory", data,
                                                                      "base-cache-directory", cache, nullptr);
  g_free(data);
  g_free(cache);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(storage);
  g_object_unref(storage);
  // The document-viewer model turns WebKit's memory cache off.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

WebKitSettings* viewSettings() {
  WebKitSettings* settings = webkit_settings_new();
#ifdef NDEBUG
  // Developer tools are on only in builds without NDEBUG.
  webkit_settings_set_enable_developer_extras(settings, FALSE);
#else
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  return settings;
}

using Work = std::function<void()>;

gboolean runOnce(gpointer data) {
  (*static_cast<Work*>(data))();
  // G_SOURCE_REMOVE makes the idle source run the work once; forget then deletes the Work as the
  // source's destroy notify.
  return G_SOURCE_REMOVE;
}

void forget(gpointer data) { delete static_cast<Work*>(data); }

}  // namespace

GtkWindows::GtkWindows(PageFiles files, Platform& platform) : platform_(platform), context_(newWebContext()) {
  registerPageScheme(context_, files);
}

GtkWindows::~GtkWindows() { g_object_unref(context_); }

HostWindow* GtkWindows::find(const std::string& label) {
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

Result<void> GtkWindows::open(const std::string& label, const NewWindow& settings) {
  // A label names at most one window, since the map and the destroy handler look windows up by
  // label.
  if (find(label) != nullptr) return makeError(ErrorCode::refused, "A window labelled " + label + " is already open.");
  auto owned = std::make_unique<HostWindow>();
  HostWindow& window = *owned;
  window.system = this;
  window.label = label;
  window.content = webkit_user_content_manager_new();
  WebKitSettings* webSettings = viewSettings();
  window.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                             window.content, "settings", webSettings, nullptr));
  g_object_unref(webSettings);

  window.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window.window, settings.title.c_str());
  gtk_window_set_default_size(window.window, settings.size.width, settings.size.height);
  if (settings.minimum) {
    GdkGeometry hints{};
    hints.min_width = settings.minimum->width;
    hints.min_height = settings.minimum->height;
    gtk_window_set_geometry_hints(window.window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  gtk_window_set_resizable(window.window, settings.resizable);
  gtk_container_add(GTK_CONTAINER(window.window), GTK_WIDGET(window.view));
  // The stored pointer is into the HostWindow's own label string, valid while that HostWindow
  // stays in windows_; onDestroyed reads it back to find the entry.
  g_object_set_data(G_OBJECT(window.window), "vexmoor-label", const_cast<char*>(window.label.c_str()));
  g_signal_connect(window.window, "destroy", G_CALLBACK(onDestroyed), this);
  g_signal_connect(window.view, "load-failed", G_CALLBACK(onLoadFailed), &window);

  attachPageBridge(window);
  attachNavigationGuard(window);
  attachFolderInput(window);
  // The window goes into the map before onWindowOpened and the load, so find(label) works from
  // then on.
  windows_[label] = std::move(owned);
  if (onWindowOpened) onWindowOpened(window);

  webkit_web_view_load_uri(window.view, settings.uri.c_str());
  gtk_widget_show_all(GTK_WIDGET(window.window));
  gtk_window_present(window.window);
  return {};
}

void GtkWindows::show(const std::string& label) {
  if (HostWindow* window = find(label)) gtk_widget_show(GTK_WIDGET(window->window));
}

void GtkWindows::focus(const std::string& label) {
  if (HostWindow* window = find(label)) gtk_window_present(window->window);
}

void GtkWindows::close(const std::string& label) {
  HostWindow* window = find(label);
  if (window == nullptr) return;
  // An idle call runs after the answer being made now has gone out.
  g_idle_add(
      [](gpointer data) {
        // The reference taken below keeps the GtkWindow alive until this idle call runs, even if
        // it is destroyed in between.
        gtk_window_close(GTK_WINDOW(data));
        g_object_unref(data);
        return G_SOURCE_REMOVE;
      },
      g_object_ref(window->window));
}

void GtkWindows::onDestroyed(GtkWidget* widget, gpointer data) {
  GtkWindows& system = *static_cast<GtkWindows*>(data);
  // The label is copied before the erase below frees the HostWindow that owns its characters.
  const std::string label = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "vexmoor-label"));
  if (auto* window = system.find(label)) {
    // Disconnects every handler that was given this HostWindow as data, so none fires with a
    // pointer to it after the erase.
    g_signal_handlers_disconnect_by_data(window->content, window);
    g_signal_handlers_disconnect_by_data(window->view, window);
    g_object_unref(window->content);
  }
  system.windows_.erase(label);
  // notify runs after the erase, so the destroyed window's own view is not sent the event.
  system.notify(label, WindowEvent::Destroyed, "");
  // The program ends with its last window.
  if (system.windows_.empty()) gtk_main_quit();
}

void GtkWindows::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  // The failed address and GLib's message become the payload sent to every open window.
  window.system->notify(window.label, WindowEvent::Error, std::string(uri) + ": " + error->message);
}

void GtkWindows::notify(const std::string& label, WindowEvent event, const std::string& payload) {
  const std::string script = "window.dispatchEvent(new CustomEvent('vexmoor-window', {detail: " +
                             windowEventDetail(label, event, payload) + "}));";
  // Every window in the map gets the same CustomEvent, with its detail built by windowEventDetail.
  for (const auto& [name, window] : windows_) {
    webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  }
}

void GtkWindows::onWindowThread(Work work) {
  // At once on the thread running the loop; from any other, queued to it
  // (and dropped if the loop has ended).
  if (g_main_context_is_owner(g_main_context_default())) {
    work();
    return;
  }
  // forget deletes the Work whether runOnce ran or the source was dropped first.
  g_idle_add_full(G_PRIORITY_DEFAULT, runOnce, new Work(std::move(work)), forget);
}

void GtkWindows::onWorker(Work work) {
  GTask* task = g_task_new(nullptr, nullptr, nullptr, nullptr);
  // The task data's destroy notify deletes the Work once the task is finished and freed; no
  // callback is given, so nothing runs back on the main loop.
  g_task_set_task_data(task, new Work(std::move(work)), forget);
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    (*static_cast<Work*>(data))();
    g_task_return_boolean(running, TRUE);
  });
  g_object_unref(task);
}

void GtkWindows::run() { gtk_main(); }

}  // namespace vexmoor::host
