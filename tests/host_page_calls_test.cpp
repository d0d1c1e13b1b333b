/*
 * Tests answerCommand and answerWindowRequest, which take a page's JSON message and the Caller
 * that sent it, check the caller's label and page origin, and reply through a callback.
 * RecordingWindows stands in for the window system: it logs every request and thread hop, runs
 * window-thread work at once, and holds worker work until runWorkers, so a test can see when each
 * reply arrives. The fixture collects replies as "= JSON" or "! error text". The tests cover
 * refused callers, unknown commands, which thread each command uses, reply encoding, and the
 * allowed window operations and their refusals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/fake_platform.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/host/page_calls.hpp"

namespace vexmoor::host {
namespace {

using vexmoor::testing::FakePlatform;
using vexmoor::testing::TempFolder;

// A window system that only records: which windows are open, what was asked
// of them, on which thread each piece of work was put. Worker work waits
// until the test runs it, as a real worker answers later.
struct RecordingWindows : WindowSystem {
  // This matches the fixture's default caller URI, so a caller whose page lies under another
  // origin is refused.
  std::string origin = "http://127.0.0.1:8123";
  FakePlatform desktop;
  // "main" starts out open. open() adds a label here and close() only logs, so isOpen reflects
  // windows that were opened.
  std::set<std::string> openLabels{"main"};
  // When set, open fails with this text before it logs or records the label.
  std::optional<std::string> openFailure;
  std::vector<std::string> log;
  std::vector<std::function<void()>> workers;

  std::string_view pageOrigin() const override { return origin; }
  Platform& platform() override { return desktop; }
  Result<void> open(const std::string& label, const NewWindow& window) override {
    if (openFailure) return makeError(ErrorCode::io, *openFailure);
    log.push_back("open " + label + " " + window.uri + " " + window.title + " " + std::to_string(window.size.width) +
                  "x" + std::to_string(window.size.height));
    openLabels.insert(label);
    return {};
  }
  bool isOpen(const std::string& label) override { return openLabels.count(label) != 0; }
  void show(const std::string& label) override { log.push_back("show " + label); }
  void focus(const std::string& label) override { log.push_back("focus " + label); }
  void close(const std::string& label) override { log.push_back("close " + label); }
  void notify(const std::string& label, WindowEvent event, const std::string& payload) override {
    log.push_back("notify " + windowEventDetail(label, event, payload));
  }
  // Runs the work before returning, so window-thread replies arrive during the call itself.
  void onWindowThread(std::function<void()> work) override {
    log.push_back("window thread");
    work();
  }
  // Only queues the work, so no reply comes until runWorkers.
  void onWorker(std::function<void()> work) override {
    log.push_back("worker");
    workers.push_back(std::move(work));
  }
  void run() override {}

  // Runs the queued work in order and then clears it, so a second call does not run anything
  // again.
  void runWorkers() {
    for (auto& work : workers) work();
    workers.clear();
  }
};

class PageCalls : public ::testing::Test {
 protected:
  // Each reply as the page would see it: "= JSON" or "! failure text".
  Reply recorder() {
    // Turns each answer into the form the page reads: "= " with the JSON text, or "! " with the
    // error text.
    return [this](Result<std::string> answer) {
      replies.push_back(answer ? "= " + *answer : "! " + answer.errorText());
    };
  }
  // By default the main window calls from a page under the window system's own origin.
  void command(const std::string& message, const Caller& caller = {"main", "http://127.0.0.1:8123/index.html"}) {
    answerCommand(windows, caller, message, recorder());
  }
  void windowRequest(const std::string& message,
                     const Caller& caller = {"main", "http://127.0.0.1:8123/index.html"}) {
    answerWindowRequest(windows, caller, message, recorder());
  }

  RecordingWindows windows;
  std::vector<std::string> replies;
};

// A label other than main, or an empty one, may not call. The main window on a foreign page is
// refused as not Vexmoor's own. Port 81234 begins with the allowed 8123, yet it is refused, so the
// origin is compared whole and not as a prefix. Commands and window requests give the same text,
// and nothing reaches the window log or the desktop.
TEST_F(PageCalls, RefusedCallersReachNothing) {
  const std::pair<Caller, const char*> cases[] = {
      {{"other", "http://127.0.0.1:8123/index.html"}, "! Command refused: this window may not call the host."},
      {{"", "http://127.0.0.1:8123/"}, "! Command refused: this window may not call the host."},
      // The origin is the window system's own, not the desktop host's.
      {{"main", "vexmoor://app/index.html"}, "! Command refused: the page is not Vexmoor's own."},
      {{"container-browser", "http://127.0.0.1:81234/"}, "! Command refused: the page is not Vexmoor's own."},
      {{"main", "about:blank"}, "! Command refused: the page is not Vexmoor's own."},
  };
  for (const auto& [caller, text] : cases) {
    replies.clear();
    command(R"({"command": "choose_backup_destination", "args": {}})", caller);
    windowRequest(R"({"op": "create", "label": "container-browser", "url": "index.html"})", caller);
    EXPECT_EQ(replies, (std::vector<std::string>{text, text})) << caller.label << " " << caller.pageUri;
  }
  EXPECT_TRUE(windows.log.empty());
  EXPECT_TRUE(windows.desktop.calls.empty());
}

// An unknown name, a non-string command, a missing command, a non-object, null, text that is not
// JSON and a camelCase name all get one reply. None of them even hops to a thread.
TEST_F(PageCalls, CommandsThatAreNotCommands) {
  for (const char* message : {R"({"command": "format_disk"})", R"({"command": 5})", R"({"args": {}})", "[1]", "null",
                              "not json {", R"({"command": "chooseBackupDestination"})"}) {
    replies.clear();
    command(message);
    EXPECT_EQ(replies, (std::vector<std::string>{"! Unknown command."})) << message;
  }
  EXPECT_TRUE(windows.log.empty());
}

// Each dialog hops to the window thread and replies before the call returns. The log holds only
// the hops, because the dialogs themselves are recorded by the desktop platform. A cancelled save
// answers null, while a cancelled folder choice is an error.
TEST_F(PageCalls, DialogsRunOnTheWindowThreadAndAnswerAtOnce) {
  windows.desktop.folder = "/home/u/Out";
  command(R"({"command": "choose_backup_destination"})");
  windows.desktop.saveAs.reset();
  command(R"({"command": "choose_save_file", "args": {"title": "Save", "defaultName": "x.txt"}})");
  windows.desktop.folder.reset();
  command(R"({"command": "choose_backup_destination", "args": {}})");
  EXPECT_EQ(windows.log, (std::vector<std::string>{"window thread", "window thread", "window thread"}));
  EXPECT_EQ(replies, (std::vector<std::string>{R"(= "/home/u/Out")", "= null",
                                               "! Output folder selection was cancelled."}));
}

// Each command is queued on a worker. Until the workers run there is no reply and the file is not
// written. The argument error and the URL refusal are also decided on the worker, and the replies
// then come in queue order.
TEST_F(PageCalls, OtherCommandsRunOnAWorkerAndAnswerWhenItIsDone) {
  TempFolder temp("vexmoor-page-calls");
  const nlohmann::json write = {{"command", "write_text_file"},
                                {"args", {{"path", (temp / "a.txt").string()}, {"contents", "x"}}}};
  command(write.dump());
  command(R"({"command": "write_text_file", "args": {"path": "/x"}})");
  command(R"({"command": "open_external_url", "args": {"url": "tel:+15550100177"}})");
  EXPECT_EQ(windows.log, (std::vector<std::string>{"worker", "worker", "worker"}));
  EXPECT_TRUE(replies.empty());
  EXPECT_FALSE(std::filesystem::exists(temp / "a.txt"));

  windows.runWorkers();
  EXPECT_EQ(replies, (std::vector<std::string>{"= null", "! Command write_text_file: the argument contents is missing.",
                                               "! Only HTTP(S) URLs can be opened."}));
  EXPECT_TRUE(std::filesystem::exists(temp / "a.txt"));
  EXPECT_TRUE(windows.desktop.calls.empty());
}

TEST_F(PageCalls, AnswersKeepTheRecordsFieldOrderAndSurviveBytesThatAreNotUtf8) {
  TempFolder temp("vexmoor-page-calls");
  const nlohmann::json create = {{"command", "create_export_package"},
                                 {"args", {{"parentDestination", temp.path().string()}}}};
  command(create.dump());
  // 0xFF is not valid UTF-8 on its own.
  windows.desktop.folder = "/home/u/\xff";
  command(R"({"command": "choose_backup_destination"})");
  // The dialog was sent second but replies first, because the package is only made once the
  // workers run.
  windows.runWorkers();
  // The dialog answers at once, the package from its worker later.
  ASSERT_EQ(replies.size(), 2u);
  // The invalid byte becomes U+FFFD, whose UTF-8 is EF BF BD, so the reply is still valid JSON.
  EXPECT_EQ(replies[0], "= \"/home/u/\xef\xbf\xbd\"");
  // The package record begins with parent_destination, so the reply keeps the record's field
  // order.
  EXPECT_EQ(replies[1].rfind(R"(= {"parent_destination":)", 0), 0u) << replies[1];
}

// "current" answers the caller's own label, and "exists" is false before the create and true after
// it. The create opens the window with its URL resolved against the page origin, then announces a
// "created" event. Each of the seven requests makes exactly one window-thread hop.
TEST_F(PageCalls, WindowRequestsRunOnTheWindowThread) {
  windowRequest(R"({"op": "current"})", {"container-browser", "http://127.0.0.1:8123/index.html?browser=detached"});
  windowRequest(R"({"op": "exists", "label": "container-browser"})");
  windowRequest(R"({"op": "create", "label": "container-browser", "url": "index.html?browser=detached",
                    "title": "Vexmoor — Container Browser", "width": 1350, "height": 860})");
  windowRequest(R"({"op": "exists", "label": "container-browser"})");
  windowRequest(R"({"op": "show", "label": "container-browser"})");
  windowRequest(R"({"op": "focus", "label": "container-browser"})");
  windowRequest(R"({"op": "close", "label": "container-browser"})");
  EXPECT_EQ(replies, (std::vector<std::string>{R"(= "container-browser")", "= false", "= null", "= true", "= null",
                                               "= null", "= null"}));
  EXPECT_EQ(windows.log,
            (std::vector<std::string>{
                "window thread", "window thread", "window thread",
                "open container-browser http://127.0.0.1:8123/index.html?browser=detached Vexmoor — Container Browser "
                "1350x860",
                R"(notify {"event":"created","label":"container-browser","payload":""})", "window thread",
                "window thread", "show container-browser", "window thread", "focus container-browser",
                "window thread", "close container-browser"}));
}

TEST_F(PageCalls, WindowRequestsRefusedWithTheirTexts) {
  // Marking container-browser as open makes the first case's create fail as already open.
  windows.openLabels.insert("container-browser");
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op": "create", "label": "container-browser", "url": "index.html"})",
       "! A window labelled container-browser is already open."},
      {R"({"op": "show", "label": "settings"})", "! No window is labelled settings."},
      {R"({"op": "focus", "label": "settings"})", "! No window is labelled settings."},
      {R"({"op": "close", "label": "settings"})", "! No window is labelled settings."},
      {R"({"op": "setSize", "label": "main", "width": 900, "height": 600})",
       "! Window operation setSize is not permitted."},
      {R"({"op": "create", "label": "other", "url": "index.html"})",
       "! Only the container-browser window can be created."},
      {"not json {", "! A window request must be an object."},
  };
  // Each refusal has its own text: a label that is already open, an unknown label for show, focus
  // or close, an operation that is not allowed, a label that may not be created, and a message
  // that is not JSON.
  for (const auto& [message, text] : cases) {
    replies.clear();
    windowRequest(message);
    EXPECT_EQ(replies, (std::vector<std::string>{text})) << message;
  }
  // Refused requests only hop to the window thread and never open, show, focus, close or notify.
  for (const std::string& entry : windows.log) EXPECT_EQ(entry, "window thread");
}

// When the window system cannot open the window, its own text becomes the reply and no "created"
// event is sent.
TEST_F(PageCalls, AWindowTheSystemCannotMakeIsNotAnnounced) {
  windows.openFailure = "the browser could not be started";
  windowRequest(R"({"op": "create", "label": "container-browser", "url": "index.html"})");
  EXPECT_EQ(replies, (std::vector<std::string>{"! the browser could not be started"}));
  EXPECT_EQ(windows.log, (std::vector<std::string>{"window thread"}));
}

// The event name is lower case, the payload is a JSON string, and quotes inside it are escaped.
TEST(WindowEvents, DetailsAsThePageReadsThem) {
  EXPECT_EQ(windowEventDetail("container-browser", WindowEvent::Destroyed, ""),
            R"({"event":"destroyed","label":"container-browser","payload":""})");
  EXPECT_EQ(windowEventDetail("main", WindowEvent::Error, "vexmoor://app/x: \"gone\""),
            R"({"event":"error","label":"main","payload":"vexmoor://app/x: \"gone\""})");
}

}  // namespace
}  // namespace vexmoor::host
