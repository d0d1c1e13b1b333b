#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vexmoor/common/result.hpp"
#include "vexmoor/host/platform.hpp"
#include "vexmoor/host/window_requests.hpp"

// What the host needs from a window system, with no type of one in it: the
// page's windows by label, its notifications, the answers to its calls and
// the threads they run on. WebKitGTK is one backend; the commands and the
// window interface are answered once, above it (page_calls.hpp).
namespace vexmoor::host {

// What a page hears as a "vexmoor-window" event.
enum class WindowEvent { Created, Destroyed, Error };

// The event's detail as JSON text: {"label": ..., "event": "created" |
// "destroyed" | "error", "payload": ...}, the payload being a failure's text
// or empty.
std::string windowEventDetail(std::string_view label, WindowEvent event, std::string_view payload);

// The answer to one page call, as JSON text, or the failure text the page's
// promise rejects with. Called exactly once, from any thread: the backend
// delivers it on its window thread.
using Reply = std::function<void(Result<std::string>)>;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The origin every page file is served from; only pages of it may call
  // the host, and new windows show addresses of it.
  virtual std::string_view pageOrigin() const = 0;
  // Dialogs and handing things to the system, for the commands.
  virtual Platform& platform() = 0;

  // A new window labelled `label` showing `window.uri`, shown and focused;
  // the label must be free. The failure text when the system cannot make it.
  virtual Result<void> open(const std::string& label, const NewWindow& window) = 0;
  virtual bool isOpen(const std::string& label) = 0;
  // These three do nothing for a label that is not open.
  virtual void show(const std::string& label) = 0;
  virtual void focus(const std::string& label) = 0;
  // Closes once the call being answered has its answer: the window asking
  // may be the one that closes.
  virtual void close(const std::string& label) = 0;

  // Every window's page hears the event. The backend itself tells of a
  // window destroyed or failing to load.
  virtual void notify(const std::string& label, WindowEvent event, const std::string& payload) = 0;

  // Runs `work` on the thread that owns the windows: at once when called
  // there, else as soon as that thread is free. Dialogs need it.
  virtual void onWindowThread(std::function<void()> work) = 0;
  // Runs `work` on a worker thread, beside the windows.
  virtual void onWorker(std::function<void()> work) = 0;

  // Processes window events until the last window has closed.
  virtual void run() = 0;
};

}  // namespace vexmoor::host
