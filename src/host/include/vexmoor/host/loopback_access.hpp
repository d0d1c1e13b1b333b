#pragma once

#include <optional>
#include <string>
#include <string_view>

// Who may call a host served over loopback HTTP. Any web page the user opens
// can send requests to 127.0.0.1, and a DNS-rebound name can make them look
// same-origin: so a call must prove it came from a page the host opened (the
// secret it was given) and must name the server exactly as itself.
namespace vexmoor::host {

// The request header that carries the secret; never a query or a cookie,
// which other pages could make a browser send.
inline constexpr std::string_view kSecretHeader = "X-Vexmoor-Key";
// The request header naming the caller's window, as given in its address.
inline constexpr std::string_view kWindowHeader = "X-Vexmoor-Window";

// The server as the browser must see it.
struct LoopbackServer {
  std::string secret;
  std::string host;    // "127.0.0.1:PORT"
  std::string origin;  // "http://127.0.0.1:PORT"
};

// The request's own words; a header the request lacks is nothing.
struct RequestFacts {
  std::optional<std::string_view> secret;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
};

enum class Access { Granted, ForeignHost, ForeignOrigin, NoSecret, WrongSecret };

// The page files are public, but only under the server's own name.
Access pageFileAccess(const LoopbackServer& server, const RequestFacts& request);
// A command, window request or event poll: the page-file rule, an Origin
// (when sent) of the server itself, and the secret.
Access hostCallAccess(const LoopbackServer& server, const RequestFacts& request);

}  // namespace vexmoor::host
