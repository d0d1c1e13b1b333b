#include "http_server.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace vexmoor::host {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// A command may carry a whole disk image as a JSON list of numbers.
constexpr std::uint64_t kBodyLimit = 1ull << 30;
constexpr std::chrono::seconds kIdleLimit{60};
// After a refusal the rest of what the client sends is let drain for a
// moment, unread, so the client sees the 403 and not a reset connection.
constexpr std::chrono::seconds kDrainTime{1};
constexpr std::string_view kHostPrefix = "/host/";

// The returned view points into the parsed header, so it is valid only while parser_ still holds
// this request.
std::optional<std::string_view> header(const http::request_header<>& request, std::string_view name) {
  const auto found = request.find(beast::string_view(name.data(), name.size()));
  if (found == request.end()) return std::nullopt;
  return std::string_view(found->value().data(), found->value().size());
}

RequestFacts factsOf(const http::request_header<>& request) {
  return RequestFacts{header(request, kSecretHeader), header(request, "Host"), header(request, "Origin")};
}

// A target shorter than the prefix makes substr return the whole target, which then does not
// match.
bool isHostPath(std::string_view target) { return target.substr(0, kHostPrefix.size()) == kHostPrefix; }

HttpAnswer plain(unsigned status, std::string text) { return HttpAnswer{status, "text/plain; charset=utf-8", std::move(text)}; }

class Server;

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Server& server) : stream_(std::move(socket)), server_(server) {}
  void start() { readHeader(); }

 private:
  void readHeader();
  void onHeader(beast::error_code error);
  void onBody(beast::error_code error);
  void pageFile();
  void send(HttpAnswer answer, bool keepOpen);
  void refuse();

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  // Emplaced afresh for each request on a connection, so the body limit and parser state never
  // carry over from one request to the next.
  std::optional<http::request_parser<http::string_body>> parser_;
  // Kept as a member so the response outlives the async write that reads it.
  std::shared_ptr<http::response<http::string_body>> response_;
  Server& server_;
  std::array<char, 4096> drain_{};
};

class Server final : public HttpServer {
 public:
  Server(asio::io_context& network, PageFiles files, LoopbackServer identity, HostCallHandler handler)
      : network_(network), acceptor_(network), files_(files), identity_(std::move(identity)),
        handler_(std::move(handler)) {}

  const LoopbackServer& identity() const override { return identity_; }

  Result<void> listen(std::uint16_t preferredPort) {
    beast::error_code error;
    // Port 0 asks the system for any free port. Each try reopens the acceptor, and error keeps the
    // last try's failure.
    for (const std::uint16_t port : {preferredPort, std::uint16_t{0}}) {
      if (acceptor_.is_open()) acceptor_.close(error);
      error.clear();
      acceptor_.open(tcp::v4(), error);
      if (!error) acceptor_.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
      if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
      if (!error) break;
    }
    if (error) return makeError(ErrorCode::io, "cannot listen on 127.0.0.1: " + error.message());
    // Host and origin take the port actually bound, which differs from preferredPort after the
    // fallback.
    const std::string address = "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    identity_.host = address;
    identity_.origin = "http://" + address;
    accept();
    return {};
  }

  asio::io_context& network() { return network_; }
  PageFiles files() const { return files_; }
  const HostCallHandler& handler() const { return handler_; }

 private:
  void accept() {
    acceptor_.async_accept(network_, [this](beast::error_code error, tcp::socket socket) {
      if (!error) std::make_shared<Session>(std::move(socket), *this)->start();
      // Re-armed even after a failed accept; only a closed acceptor ends the loop.
      if (acceptor_.is_open()) accept();
    });
  }

  asio::io_context& network_;
  tcp::acceptor acceptor_;
  PageFiles files_;
  LoopbackServer identity_;
  HostCallHandler handler_;
};

void Session::readHeader() {
  parser_.emplace();
  parser_->body_limit(kBodyLimit);
  // This deadline covers the header read, and the body read keeps it until onBody lifts it.
  stream_.expires_after(kIdleLimit);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) { self->onHeader(error); });
}

void Session::onHeader(beast::error_code error) {
  // A read error or a timeout ends the session with no answer.
  if (error) return;
  const auto& request = parser_->get();
  const std::string_view target(request.target().data(), request.target().size());
  const RequestFacts facts = factsOf(request);
  if (!isHostPath(target)) {
    // Access is judged on headers alone, before anything else is read.
    if (pageFileAccess(server_.identity(), facts) != Access::Granted) return refuse();
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      return send(plain(405, "Method not allowed."), false);
    }
    return pageFile();
  }
  if (hostCallAccess(server_.identity(), facts) != Access::Granted) return refuse();
  if (request.method() != http::verb::post) return send(plain(405, "Method not allowed."), false);
  // The body is read only after the caller has passed the check, and only up to the 1 GiB limit.
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code readError, std::size_t) { self->onBody(readError); });
}

void Session::onBody(beast::error_code error) {
  if (error) {
    // An oversize body gets a 413 and a close; other read errors end the session silently.
    if (error == http::error::body_limit) send(plain(413, "Too large."), false);
    return;
  }
  auto& request = parser_->get();
  const auto window = header(request, kWindowHeader);
  // A missing window header becomes an empty label.
  HostCall call{std::string(request.target().data(), request.target().size()), std::string(window.value_or("")),
                std::move(request.body())};
  // The answer may come much later (an event poll) and from any thread.
  stream_.expires_never();
  server_.handler()(std::move(call), [self = shared_from_this()](HttpAnswer answer) {
    // Posting onto the network context keeps the socket work on the network thread, whichever
    // thread sends the answer.
    asio::post(self->server_.network(), [self, answer = std::move(answer)]() mutable {
      self->send(std::move(answer), self->parser_->get().keep_alive());
    });
  });
}

void Session::pageFile() {
  const auto& request = parser_->get();
  const PageFile* file = findPageFile(server_.files(), std::string_view(request.target().data(), request.target().size()));
  std::optional<std::string> bytes = file != nullptr ? unpack(*file) : std::nullopt;
  // A path with no page file, or one that fails to unpack, gets a 404.
  if (!bytes) return send(plain(404, "Not found."), request.keep_alive());
  HttpAnswer answer{200, std::string(file->mimeType), std::move(*bytes)};
  // HEAD gets the same status and type as GET, with an empty body.
  if (request.method() == http::verb::head) answer.body.clear();
  send(std::move(answer), request.keep_alive());
}

void Session::send(HttpAnswer answer, bool keepOpen) {
  // 11 is Beast's encoding of HTTP/1.1.
  response_ = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(answer.status), 11);
  response_->set(http::field::content_type, answer.contentType);
  // Each start has its own port and the files are in memory: nothing to keep.
  response_->set(http::field::cache_control, "no-store");
  response_->set("X-Content-Type-Options", "nosniff");
  response_->body() = std::move(answer.body);
  response_->keep_alive(keepOpen);
  // Sets Content-Length from the body just moved in.
  response_->prepare_payload();
  stream_.expires_after(kIdleLimit);
  http::async_write(stream_, *response_, [self = shared_from_this(), keepOpen](beast::error_code error, std::size_t) {
    if (error) return;
    // A kept-alive connection loops back to read its next request.
    if (keepOpen) return self->readHeader();
    beast::error_code ignored;
    // Otherwise only the sending side is shut, which lets the client read the answer before the
    // connection closes.
    self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  });
}

void Session::refuse() {
  response_ = std::make_shared<http::response<http::string_body>>(http::status::forbidden, 11);
  response_->set(http::field::content_type, "text/plain; charset=utf-8");
  response_->body() = "Forbidden.";
  response_->keep_alive(false);
  response_->prepare_payload();
  // This short deadline is never reset, so it bounds both the write and the whole drain after it.
  stream_.expires_after(kDrainTime);
  http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) return;
    beast::error_code ignored;
    self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Discarded as it comes until the client closes or the moment is over.
    auto discard = std::make_shared<std::function<void()>>();
    *discard = [self, discard] {
      // discard captures itself, which keeps the read loop alive between reads. Clearing it on the
      // first read error, such as end of stream or the deadline passing, breaks that cycle.
      self->stream_.async_read_some(asio::buffer(self->drain_), [self, discard](beast::error_code readError, std::size_t) {
        if (readError) {
          *discard = nullptr;
          return;
        }
        (*discard)();
      });
    };
    (*discard)();
  });
}

}  // namespace

Result<std::unique_ptr<HttpServer>> startHttpServer(asio::io_context& network, PageFiles files, std::string secret,
                                                    std::uint16_t preferredPort, HostCallHandler handler) {
  // Identity starts with the secret alone; listen fills in host and origin once a port is bound.
  auto server = std::make_unique<Server>(network, files, LoopbackServer{std::move(secret), {}, {}}, std::move(handler));
  if (Result<void> listening = server->listen(preferredPort); !listening) return listening.error();
  return std::unique_ptr<HttpServer>(std::move(server));
}

}  // namespace vexmoor::host
