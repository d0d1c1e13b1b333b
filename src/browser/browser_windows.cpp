#include "browser_windows.hpp"

#include <utility>
#include <vector>

#include <boost/asio/post.hpp>

#include "page_launch.hpp"
#include "secret.hpp"
#include "vexmoor/host/access.hpp"
#include "vexmoor/host/page_calls.hpp"

namespace vexmoor::host {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

// Stored settings belong to the page's origin, port included: the same port
// each start keeps them, whenever it is free.
constexpr std::uint16_t kPreferredPort = 47077;
// A browser being started may take a while to show its first page.
constexpr auto kFirstContact = 60s;
// A poll waits this long for an item, then is answered empty.
constexpr auto kPollWait = 20s;
// After an answer the page asks again at once; a page that does not has gone.
constexpr auto kPollGap = 10s;
// A page saying goodbye may be reloading: it has this long to ask again.
constexpr auto kGoodbyeGrace = 3s;
constexpr auto kSweepEvery = 1s;

HttpAnswer json(std::string body) { return HttpAnswer{200, "application/json", std::move(body)}; }
HttpAnswer failure(unsigned status, std::string text) {
  return HttpAnswer{status, "text/plain; charset=utf-8", std::move(text)};
}

Reply replyOver(Answer answer) {
  return [answer = std::move(answer)](Result<std::string> result) {
    answer(result ? json(std::move(*result)) : failure(422, result.error().text));
  };
}

}  // namespace

BrowserWindows::BrowserWindows(PageFiles files, Platform& platform)
    : platform_(platform), files_(files), windowWork_(windowThread_.get_executor()), sweepTimer_(network_) {}

BrowserWindows::~BrowserWindows() {
  // A package being written when the last page went is finished.
  workers_.join();
}

Result<void> BrowserWindows::listen() {
  Result<std::string> secret = freshSecret();
  if (!secret) return secret.error();
  Result<std::unique_ptr<HttpServer>> server =
      startHttpServer(network_, files_, std::move(*secret), kPreferredPort,
                      [this](HostCall call, Answer answer) { answerHostCall(std::move(call), std::move(answer)); });
  if (!server) return server.error();
  server_ = std::move(*server);
  scheduleSweep();
  return {};
}

std::string_view BrowserWindows::pageOrigin() const { return server_->identity().origin; }

void BrowserWindows::answerHostCall(HostCall call, Answer answer) {
  const std::string origin(pageOrigin());
  const Caller caller{call.window, origin + "/"};
  if (call.path == "/host/command") return answerCommand(*this, caller, call.body, replyOver(std::move(answer)));
  if (call.path == "/host/window") return answerWindowRequest(*this, caller, call.body, replyOver(std::move(answer)));
  if (call.path == "/host/test" && testCalls) return answer(testCalls(call.body));
  const std::string_view refused = refusalOf(caller.label, caller.pageUri, origin);
  if (!refused.empty()) return answer(failure(422, std::string(refused)));
  if (call.path == "/host/events") return poll(call.window, std::move(answer));
  if (call.path == "/host/goodbye") {
    sayGoodbye(call.window);
    return answer(json("null"));
  }
  answer(failure(404, "Not found."));
}

Result<void> BrowserWindows::open(const std::string& label, const NewWindow& window) {
  {
    std::lock_guard guard(lock_);
    if (pages_.count(label) != 0) {
      return makeError(ErrorCode::refused, "A window labelled " + label + " is already open.");
    }
    pages_[label].deadline = Clock::now() + kFirstContact;
  }
  // The fragment stays in the browser: the page reads its key and its label
  // from it and takes it out of the address bar.
  const std::string address = window.uri + "#key=" + server_->identity().secret + "&window=" + label;
  Result<void> launched = launchPageWindow(address, window);
  if (!launched) {
    std::lock_guard guard(lock_);
    pages_.erase(label);
  }
  return launched;
}

bool BrowserWindows::isOpen(const std::string& label) {
  std::lock_guard guard(lock_);
  return pages_.count(label) != 0;
}

void BrowserWindows::notify(const std::string& label, WindowEvent event, const std::string& payload) {
  tellAll(R"({"window":)" + windowEventDetail(label, event, payload) + "}");
}

void BrowserWindows::tellPage(const std::string& label, std::string item) {
  std::lock_guard guard(lock_);
  const auto found = pages_.find(label);
  if (found == pages_.end()) return;
  found->second.outbox.push_back(std::move(item));
  flush(found->second);
}

void BrowserWindows::tellAll(const std::string& item) {
  std::lock_guard guard(lock_);
  for (auto& [label, page] : pages_) {
    page.outbox.push_back(item);
    flush(page);
  }
}

void BrowserWindows::flush(Page& page) {
  if (!page.poll || page.outbox.empty()) return;
  std::string body = "[";
  for (const std::string& item : page.outbox) body += (body.size() > 1 ? "," : "") + item;
  body += "]";
  page.outbox.clear();
  Answer answer = std::move(*page.poll);
  page.poll.reset();
  page.deadline = Clock::now() + kPollGap;
  answer(json(std::move(body)));
}

void BrowserWindows::poll(const std::string& label, Answer answer) {
  std::lock_guard guard(lock_);
  Page& page = pages_[label];
  // A second page under the same label (the address opened twice): the
  // older poll is let go.
  if (page.poll) (*page.poll)(json("[]"));
  page.poll = std::move(answer);
  page.pollSince = Clock::now();
  flush(page);
}

void BrowserWindows::sayGoodbye(const std::string& label) {
  std::lock_guard guard(lock_);
  const auto found = pages_.find(label);
  if (found == pages_.end()) return;
  Page& page = found->second;
  if (page.poll) (*page.poll)(json("[]"));
  page.poll.reset();
  page.deadline = Clock::now() + kGoodbyeGrace;
}

void BrowserWindows::scheduleSweep() {
  sweepTimer_.expires_after(kSweepEvery);
  sweepTimer_.async_wait([this](const boost::system::error_code& error) {
    if (!error) sweep();
  });
}

void BrowserWindows::sweep() {
  std::vector<std::string> gone;
  bool none = false;
  {
    std::lock_guard guard(lock_);
    const Clock::time_point now = Clock::now();
    for (auto it = pages_.begin(); it != pages_.end();) {
      Page& page = it->second;
      if (page.poll && now - page.pollSince >= kPollWait) {
        (*page.poll)(json("[]"));
        page.poll.reset();
        page.deadline = now + kPollGap;
      }
      if (!page.poll && now >= page.deadline) {
        gone.push_back(it->first);
        it = pages_.erase(it);
      } else {
        ++it;
      }
    }
    none = pages_.empty();
  }
  for (const std::string& label : gone) notify(label, WindowEvent::Destroyed, "");
  if (!none) return scheduleSweep();
  // The program ends with its last page.
  windowWork_.reset();
  windowThread_.stop();
  network_.stop();
}

void BrowserWindows::onWindowThread(std::function<void()> work) {
  if (windowThread_.get_executor().running_in_this_thread()) return work();
  asio::post(windowThread_, std::move(work));
}

void BrowserWindows::onWorker(std::function<void()> work) { asio::post(workers_, std::move(work)); }

void BrowserWindows::run() {
  std::thread network([this] { network_.run(); });
  windowThread_.run();
  network_.stop();
  network.join();
}

}  // namespace vexmoor::host
