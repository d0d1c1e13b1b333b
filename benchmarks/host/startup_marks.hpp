#pragma once

// Bench builds only: the moments on a window's way to its first frame, as
// "MARK name milliseconds" lines on standard output (wall-clock time, set by
// bench.sh against the moment it started the process). The desktop
// program's test build and the bare baseline window mark the same moments.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace vexmoor::bench {

void markStartup(const char* name);

// Marks each web process's launch, the load's start, commit and finish, the
// window's showing and mapping, and the view's first draw and first draw
// after the load committed.
void watchStartup(GtkWindow* window, WebKitWebView* view);

}  // namespace vexmoor::bench
