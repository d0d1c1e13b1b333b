// The browser host: the page in a browser window, served over loopback HTTP.
#include <memory>

#include "browser_windows.hpp"
#include "lib.hpp"
#include "system_platform.hpp"
#ifdef VEXMOOR_TEST_HOOK
#include <nlohmann/json.hpp>

#include "test_platform/test_platform.hpp"
#endif
#ifdef _WIN32
#include <windows.h>

#include "vexmoor/native/utf16_text.hpp"
#endif

namespace {

using namespace vexmoor;
using namespace vexmoor::host;

#ifdef VEXMOOR_TEST_HOOK
// {"op": "answerDialog", "value": PATH | null}: the next dialog's answer.
TestCalls testCallsOver(TestPlatform& platform) {
  return [&platform](const std::string& body) {
    const nlohmann::json call = nlohmann::json::parse(body, nullptr, false);
    if (!call.is_object() || call.value("op", "") != "answerDialog") {
      return HttpAnswer{422, "text/plain; charset=utf-8", "unknown test call"};
    }
    const auto value = call.find("value");
    platform.queueAnswer(value != call.end() && value->is_string() ? std::optional(value->get<std::string>())
                                                                   : std::nullopt);
    return HttpAnswer{200, "application/json", "null"};
  };
}
#endif

#ifdef _WIN32
// A program started from the Start menu has no console to read the text in.
void showFailure(const std::string& message) {
  MessageBoxW(nullptr, native::utf16Of(message).c_str(), L"Vexmoor", MB_OK | MB_ICONERROR);
}
#else
void showFailure(const std::string&) {}
#endif

int start() {
  SystemPlatform desktop;
#ifdef VEXMOOR_TEST_HOOK
  TestPlatform platform(desktop);
#else
  Platform& platform = desktop;
#endif
  return run(
      [&platform](PageFiles files) -> Result<std::unique_ptr<WindowSystem>> {
        auto windows = std::make_unique<BrowserWindows>(files, platform);
#ifdef VEXMOOR_TEST_HOOK
        windows->testCalls = testCallsOver(platform);
#endif
        if (Result<void> listening = windows->listen(); !listening) return listening.error();
        return std::unique_ptr<WindowSystem>(std::move(windows));
      },
      showFailure);
}

}  // namespace

#ifdef _WIN32
int wmain() { return start(); }
#else
int main() { return start(); }
#endif
