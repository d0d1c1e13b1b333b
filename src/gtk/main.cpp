// The desktop program on GTK and WebKitGTK.
#include <memory>

#include "gtk_windows.hpp"
#include "lib.hpp"
#include "linux_platform.hpp"
#ifdef VEXMOOR_TEST_HOOK
#include "test_hook.hpp"
#else
// Only the test build marks the moments of its start for the benchmark.
namespace {
void markStartup(const char*) {}
}  // namespace
#endif

int main() {
  using namespace vexmoor;
  using namespace vexmoor::host;
  markStartup("host.main");
  LinuxPlatform desktop;
#ifdef VEXMOOR_TEST_HOOK
  TestPlatform platform(desktop);
#else
  Platform& platform = desktop;
#endif
  return run([&platform](PageFiles files) -> Result<std::unique_ptr<WindowSystem>> {
    markStartup("host.contextBuilt");
    if (!gtk_init_check(nullptr, nullptr)) return makeError(ErrorCode::io, "cannot open the display");
    markStartup("host.gtkReady");
    g_set_prgname(kPackageName);
    g_set_application_name(kProductName);
    // Found in the icons packed into the program, or in the installed hicolor theme.
    gtk_icon_theme_add_resource_path(gtk_icon_theme_get_default(), "/org/vexmoor/vexmoor/icons");
    gtk_window_set_default_icon_name(kApplicationId);
    auto windows = std::make_unique<GtkWindows>(files, platform);
    markStartup("host.webContext");
#ifdef VEXMOOR_TEST_HOOK
    windows->onWindowOpened = attachTestHook;
#endif
    return std::unique_ptr<WindowSystem>(std::move(windows));
  });
}
