/*
 * Starts the program: it builds the context on a thread of its own, then starts the window system,
 * opens the main window on the page and runs it. The context thread is joined before its result is
 * read. Every failure on the way ends in fail, which writes to standard error, shows the message
 * if a ShowFailure is given, and answers exit code 101.
 */
#include "lib.hpp"

#include <pthread.h>

#include <iostream>
#include <string>

#include "vexmoor/host/app_config.hpp"

namespace vexmoor::host {
namespace {

constexpr int kStartupFailure = 101;
// 8u << 20 is 8388608 bytes, the 8 MiB named in the failure message.
constexpr std::size_t kContextStack = 8u << 20;

// What the program is made of, checked once before any window exists.
struct AppContext {
  PageFiles files;
  NewWindow mainWindow;
};

Result<AppContext> buildContext() {
  const PageFiles files = embeddedPageFiles();
  const PageFile* index = findPageFile(files, "/");
  // Unpacking index.html here proves the embedded page decodes before any window opens; the bytes
  // are discarded.
  if (index == nullptr || !unpack(*index)) {
    return makeError(ErrorCode::internal,
                     "the application context failed during its creation: "
                     "the embedded page has no readable index.html");
  }
  NewWindow main;
  main.title = kProductName;
  main.size = kMainWindowSize;
  main.minimum = kMainWindowMinimum;
  return AppContext{files, main};
}

int fail(const std::string& message, const ShowFailure& show) {
  std::cerr << message << "\n";
  if (show) show(message);
  return kStartupFailure;
}

}  // namespace

int run(const StartWindowSystem& start, const ShowFailure& show) {
  Result<AppContext> context = makeError(ErrorCode::internal, "the application context was never built");
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, kContextStack) != 0 ||
      pthread_create(
          &thread, &attributes,
          [](void* data) -> void* {
            *static_cast<Result<AppContext>*>(data) = buildContext();
            return nullptr;
          },
          &context) != 0) {
    return fail("unable to create thread with 8MiB stack", show);
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  if (!context) return fail(context.errorText(), show);

  Result<std::unique_ptr<WindowSystem>> windows = start(context->files);
  if (!windows) return fail("error while running Vexmoor: " + windows.errorText(), show);
  NewWindow mainWindow = context->mainWindow;
  // The address is set only now, since the page origin exists only once the window system has
  // started.
  mainWindow.uri = std::string((*windows)->pageOrigin()) + "/index.html";
  Result<void> opened = (*windows)->open(kMainWindowLabel, mainWindow);
  if (!opened) return fail("error while running Vexmoor: the main window could not be created: " + opened.errorText(),
                       show);
  (*windows)->run();
  return 0;
}

}  // namespace vexmoor::host
