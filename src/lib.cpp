#include "lib.hpp"

#include <pthread.h>

#include <iostream>
#include <optional>
#include <string>

#include "gtk/linux_platform.hpp"
#include "gtk/shell.hpp"
#include "vexmoor/host/app_config.hpp"
#include "vexmoor/host/page_files.hpp"
#ifdef VEXMOOR_TEST_HOOK
#include "gtk/test_hook.hpp"
#endif

namespace vexmoor::host {
namespace {

constexpr int kStartupFailure = 101;
constexpr std::size_t kContextStack = 8u << 20;

// What the program is made of, checked once before any window exists.
struct AppContext {
  PageFiles files;
  NewWindow mainWindow;
};

struct ContextBuild {
  std::optional<AppContext> context;
  std::string failure;
};

void buildContext(ContextBuild& build) {
  const PageFiles files = embeddedPageFiles();
  const PageFile* index = findPageFile(files, "/");
  if (index == nullptr || !decompress(*index)) {
    build.failure = "the application context failed during its creation: the embedded page has no readable index.html";
    return;
  }
  NewWindow main;
  main.uri = kPageStartUri;
  main.title = kProductName;
  main.size = kMainWindowSize;
  main.minimum = kMainWindowMinimum;
  build.context = AppContext{files, main};
}

int fail(const std::string& message) {
  std::cerr << message << "\n";
  return kStartupFailure;
}

}  // namespace

int run() {
  ContextBuild build;
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, kContextStack) != 0 ||
      pthread_create(
          &thread, &attributes,
          [](void* data) -> void* {
            buildContext(*static_cast<ContextBuild*>(data));
            return nullptr;
          },
          &build) != 0) {
    return fail("unable to create thread with 8MiB stack");
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  if (!build.context) return fail(build.failure);

  if (!gtk_init_check(nullptr, nullptr)) return fail("error while running Vexmoor: cannot open the display");
  g_set_prgname(kPackageName);
  g_set_application_name(kProductName);
  // Found in the icons packed into the program, or in the installed hicolor theme.
  gtk_icon_theme_add_resource_path(gtk_icon_theme_get_default(), "/org/vexmoor/vexmoor/icons");
  gtk_window_set_default_icon_name(kApplicationId);

  LinuxPlatform desktop;
#ifdef VEXMOOR_TEST_HOOK
  TestPlatform platform(desktop);
#else
  Platform& platform = desktop;
#endif
  Shell shell(build.context->files, platform);
#ifdef VEXMOOR_TEST_HOOK
  shell.onWindowOpened = attachTestHook;
#endif
  if (shell.openWindow(kMainWindowLabel, build.context->mainWindow) == nullptr) {
    return fail("error while running Vexmoor: the main window could not be created");
  }
  gtk_main();
  return 0;
}

}  // namespace vexmoor::host
