#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "http_server.hpp"
#include "vexmoor/host/window_system.hpp"

// The window system of the browser host: each window is a browser window
// showing the page from the loopback server. A window is open while its page
// keeps asking for events; it has gone when its page says goodbye or stops
// asking. The program ends when the last page has gone.
namespace vexmoor::host {

// Test builds answer extra calls on "/host/test".
using TestCalls = std::function<HttpAnswer(const std::string& body)>;

class BrowserWindows final : public WindowSystem {
 public:
  using Clock = std::chrono::steady_clock;

  BrowserWindows(PageFiles files, Platform& platform);
  ~BrowserWindows() override;

  // Starts listening with a fresh secret; the failure text when it cannot.
  Result<void> listen();
  TestCalls testCalls;

  std::string_view pageOrigin() const override;
  Platform& platform() override { return platform_; }

  Result<void> open(const std::string& label, const NewWindow& window) override;
  bool isOpen(const std::string& label) override;
  void show(const std::string& label) override { tellPage(label, R"({"do":"focus"})"); }
  void focus(const std::string& label) override { tellPage(label, R"({"do":"focus"})"); }
  void close(const std::string& label) override { tellPage(label, R"({"do":"close"})"); }
  void notify(const std::string& label, WindowEvent event, const std::string& payload) override;
  void onWindowThread(std::function<void()> work) override;
  void onWorker(std::function<void()> work) override;
  void run() override;

 private:
  // What the host knows of one page window.
  struct Page {
    // Gone once this passes with no poll waiting.
    Clock::time_point deadline;
    // Items for the page, each a JSON object text, sent with its next poll.
    std::deque<std::string> outbox;
    // The poll waiting for items, and since when.
    std::optional<Answer> poll;
    Clock::time_point pollSince;
  };

  void answerHostCall(HostCall call, Answer answer);
  void poll(const std::string& label, Answer answer);
  void sayGoodbye(const std::string& label);
  void tellPage(const std::string& label, std::string item);
  void tellAll(const std::string& item);
  // With lock_ held: sends a waiting poll what there is for its page.
  void flush(Page& page);
  void sweep();
  void scheduleSweep();

  Platform& platform_;
  PageFiles files_;
  boost::asio::io_context network_;
  boost::asio::io_context windowThread_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> windowWork_;
  boost::asio::thread_pool workers_{2};
  boost::asio::steady_timer sweepTimer_;
  std::unique_ptr<HttpServer> server_;
  std::mutex lock_;
  std::map<std::string, Page> pages_;
};

}  // namespace vexmoor::host
