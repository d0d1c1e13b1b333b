/*
 * Keeps the program's windows in a map by label, all on one WebKit web context whose page scheme
 * is registered before any view exists. openWindow builds a view and top-level window, wires its
 * handlers and loads the page. On destroy the entry is dropped, the remaining pages get a script
 * event, and GTK's loop stops with the last window.
 */
#include "shell.hpp"

#include <nlohmann/json.hpp>

#include "vexmoor/host/app_config.hpp"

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
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

WebKitSettings* viewSettings() {
  WebKitSettings* settings = webkit_settings_new();
#ifdef NDEBUG
  webkit_settings_set_enable_developer_extras(settings, FALSE);
#else
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  return settings;
}

}  // namespace

Shell::Shell(PageFiles files, Platform& platform) : files_(files), platform_(platform) {
  context_ = newWebContext();
  // The scheme must be registered on the context before any view loads a page URI.
  registerPageScheme(context_, files_);
}

Shell::~Shell() { g_object_unref(context_); }

HostWindow* Shell::find(const std::string& label) {
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

HostWindow* Shell::openWindow(const std::string& label, const NewWindow& settings) {
  // A taken label gives nullptr and leaves the existing window untouched.
  if (find(label) != nullptr) return nullptr;
  auto owned = std::make_unique<HostWindow>();
  HostWindow& window = *owned;
  window.shell = this;
  window.label = label;
  window.content = webkit_user_content_manager_new();
  WebKitSettings* settings_ = viewSettings();
  window.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                             window.content, "settings", settings_, nullptr));
  g_object_unref(settings_);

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
  // The pointer is into window.label, which lives as long as the map entry; onDestroyed reads it
  // to find the window.
  g_object_set_data(G_OBJECT(window.window), "vexmoor-label", const_cast<char*>(window.label.c_str()));
  g_signal_connect(window.window, "destroy", G_CALLBACK(onDestroyed), this);

  // Handlers are attached and the window is in the map before loading starts, so no message or
  // navigation reaches an unwired view.
  attachCommandBridge(window);
  attachWindowInterface(window);
  attachNavigationGuard(window);
  attachFolderInput(window);
  windows_[label] = std::move(owned);
  // The test hook runs before the load so its scripts are in place for the first page.
  if (onWindowOpened) onWindowOpened(window);

  webkit_web_view_load_uri(window.view, settings.uri.c_str());
  gtk_widget_show_all(GTK_WIDGET(window.window));
  gtk_window_present(window.window);
  return &window;
}

void Shell::onDestroyed(GtkWidget* widget, gpointer data) {
  Shell& shell = *static_cast<Shell*>(data);
  // The label is copied first, since the text it points to is freed with the entry erased below.
  const std::string label = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "vexmoor-label"));
  if (auto* window = shell.find(label)) {
    // Handlers carrying the window pointer are disconnected before the HostWindow is freed.
    g_signal_handlers_disconnect_by_data(window->content, window);
    g_signal_handlers_disconnect_by_data(window->view, window);
    g_object_unref(window->content);
  }
  shell.windows_.erase(label);
  // The destroyed window is already out of the map, so only the remaining windows hear of it.
  shell.notifyWindowEvent(label, "destroyed", "");
  // The program ends with its last window.
  if (shell.windows_.empty()) gtk_main_quit();
}

void Shell::notifyWindowEvent(const std::string& label, const std::string& event, const std::string& payload) {
  // Dumping through JSON escapes the strings into a script literal: label main with event
  // destroyed gives {"event":"destroyed","label":"main","payload":""}.
  const nlohmann::json detail = {{"label", label}, {"event", event}, {"payload", payload}};
  const std::string script =
      "window.dispatchEvent(new CustomEvent('vexmoor-window', {detail: " + detail.dump() + "}));";
  for (const auto& [name, window] : windows_) {
    webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  }
}

}  // namespace vexmoor::host
