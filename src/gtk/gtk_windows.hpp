#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>

#include "vexmoor/host/app_config.hpp"
#include "vexmoor/host/page_files.hpp"
#include "vexmoor/host/window_system.hpp"

namespace vexmoor::host {

class GtkWindows;

// One window of the page: its label, its web view and the user content
// manager that tells the host which view a message came from.
struct HostWindow {
  GtkWindows* system = nullptr;
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  // The last file input the page clicked asked for a folder.
  bool inputWantsFolder = false;
  // Test builds only: lets a test put a page of another origin in a window.
  bool foreignAllowed = false;
};

// The window system on GTK and WebKitGTK: the program's windows over one
// web context, so the page's stored settings and their change notifications
// are shared between them. The window thread is the one running GTK's loop.
class GtkWindows final : public WindowSystem {
 public:
  GtkWindows(PageFiles files, Platform& platform);
  ~GtkWindows() override;

  std::string_view pageOrigin() const override { return kPageOrigin; }
  Platform& platform() override { return platform_; }

  Result<void> open(const std::string& label, const NewWindow& window) override;
  bool isOpen(const std::string& label) override { return find(label) != nullptr; }
  void show(const std::string& label) override;
  void focus(const std::string& label) override;
  void close(const std::string& label) override;
  void notify(const std::string& label, WindowEvent event, const std::string& payload) override;
  void onWindowThread(std::function<void()> work) override;
  void onWorker(std::function<void()> work) override;
  void run() override;

  HostWindow* find(const std::string& label);

  // Test builds set this up after each window is made.
  void (*onWindowOpened)(HostWindow&) = nullptr;

 private:
  static void onDestroyed(GtkWidget* widget, gpointer data);
  static void onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer data);

  Platform& platform_;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<HostWindow>> windows_;
};

// Parts of a window, each in its own file.
void registerPageScheme(WebKitWebContext* context, PageFiles files);
void attachPageBridge(HostWindow& window);
void attachNavigationGuard(HostWindow& window);
void attachFolderInput(HostWindow& window);

}  // namespace vexmoor::host
