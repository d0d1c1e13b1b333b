#include <string>

#include "gtk_windows.hpp"
#include "vexmoor/host/access.hpp"
#include "vexmoor/host/launch_rules.hpp"

namespace vexmoor::host {
namespace {

// Views stay on the page origin. A link the user clicks to the web, a
// telephone number or a mail address goes to the system instead; every other
// way out is dropped.
gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool stays =
      isPageOrigin(uri, window.system->pageOrigin()) || isInheritedOrigin(uri) || window.foreignAllowed;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && stays) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
      webkit_navigation_action_is_user_gesture(action) && isSystemLink(uri)) {
    if (Result<void> opened = window.system->platform().openExternalUrl(uri); !opened) {
      g_warning("%s", opened.errorText().c_str());
    }
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// window.open never makes a window: the page asks through its window
// interface.
GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace

void attachNavigationGuard(HostWindow& window) {
  g_signal_connect(window.view, "decide-policy", G_CALLBACK(onDecidePolicy), &window);
  g_signal_connect(window.view, "create", G_CALLBACK(onCreate), &window);
}

}  // namespace vexmoor::host
