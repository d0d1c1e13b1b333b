#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>

#include "vexmoor/common/result.hpp"
#include "vexmoor/host/loopback_access.hpp"
#include "vexmoor/host/page_files.hpp"

// The browser host's HTTP side, on Boost.Beast: the page files for any
// request that names the server as itself, and every path under "/host/"
// handed on only when it passes the access rule. A refused request gets 403
// before its body is read.
namespace vexmoor::host {

// One call the access rule let through.
struct HostCall {
  std::string path;    // "/host/command", ...
  std::string window;  // the caller's window label, as its page says
  std::string body;
};

struct HttpAnswer {
  unsigned status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// Called exactly once, from any thread.
using Answer = std::function<void(HttpAnswer)>;
using HostCallHandler = std::function<void(HostCall, Answer)>;

class HttpServer {
 public:
  virtual ~HttpServer() = default;
  virtual const LoopbackServer& identity() const = 0;
};

// Listens on 127.0.0.1 at `preferredPort` when it is free, else at a port
// the system picks; serves from the network context's thread.
Result<std::unique_ptr<HttpServer>> startHttpServer(boost::asio::io_context& network, PageFiles files,
                                                    std::string secret, std::uint16_t preferredPort,
                                                    HostCallHandler handler);

}  // namespace vexmoor::host
