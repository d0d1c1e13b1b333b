#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>

#include "vexmoor/host/page_files.hpp"
#include "vexmoor/host/platform.hpp"
#include "vexmoor/host/window_requests.hpp"

namespace vexmoor::host {

class Shell;

// One window of the page: its label, its web view and the user content
// manager that tells the host which view a message came from.
struct HostWindow {
  Shell* shell = nullptr;
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  // The last file input the page clicked asked for a folder.
  bool inputWantsFolder = false;
  // Test builds only: lets a test put a page of another origin in a window.
  bool foreignAllowed = false;
};

// The program's windows over one web context, so the page's stored settings
// and their change notifications are shared between them.
class Shell {
 public:
  Shell(PageFiles files, Platform& platform);
  ~Shell();

  // Opens a window showing `uri`; nothing if the label is taken.
  HostWindow* openWindow(const std::string& label, const NewWindow& settings);
  HostWindow* find(const std::string& label);

  // Tells every window's page of a window being created, destroyed or
  // failing (a "vexmoor-window" event on the page's window object).
  void notifyWindowEvent(const std::string& label, const std::string& event, const std::string& payload);

  Platform& platform() { return platform_; }
  PageFiles files() const { return files_; }

  // Test builds set this up after each window is made.
  void (*onWindowOpened)(HostWindow&) = nullptr;

 private:
  static void onDestroyed(GtkWidget* widget, gpointer data);

  PageFiles files_;
  Platform& platform_;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<HostWindow>> windows_;
};

// Parts of a window, each in its own file.
void registerPageScheme(WebKitWebContext* context, PageFiles files);
void attachCommandBridge(HostWindow& window);
void attachWindowInterface(HostWindow& window);
void attachNavigationGuard(HostWindow& window);
void attachFolderInput(HostWindow& window);

}  // namespace vexmoor::host
