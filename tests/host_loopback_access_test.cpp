/*
 * Checks pageFileAccess and hostCallAccess, which judge a request's secret, Host and Origin
 * against a LoopbackServer. A page file needs only the exact Host. A host call also needs the
 * exact secret and, when an Origin is sent, one that is character for character the server's. A
 * wrong Host answers ForeignHost on both routes even when the secret or Origin is also wrong, so
 * Host is judged first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "vexmoor/host/loopback_access.hpp"

namespace vexmoor::host {
namespace {

// The server's first field holds the same text as kSecret, so every case that uses kSecret
// presents the right secret.
const LoopbackServer kServer{"0123456789abcdef0123456789abcdef", "127.0.0.1:47077", "http://127.0.0.1:47077"};
constexpr std::string_view kSecret = "0123456789abcdef0123456789abcdef";

// One request with the outcome expected on each of the two routes.
struct Case {
  const char* name;
  RequestFacts request;
  Access page;  // for a page file
  Access call;  // for a command, window request or event poll
};

// Every way a request can fail to be the host's own page, and the two it
// may take.
const Case kCases[] = {
    {"own page, no Origin sent", {kSecret, "127.0.0.1:47077", std::nullopt}, Access::Granted, Access::Granted},
    {"own page, own Origin", {kSecret, "127.0.0.1:47077", "http://127.0.0.1:47077"}, Access::Granted, Access::Granted},
    {"no secret", {std::nullopt, "127.0.0.1:47077", "http://127.0.0.1:47077"}, Access::Granted, Access::NoSecret},
    {"empty secret", {"", "127.0.0.1:47077", std::nullopt}, Access::Granted, Access::WrongSecret},
    {"wrong secret", {"0123456789abcdef0123456789abcdee", "127.0.0.1:47077", std::nullopt}, Access::Granted,
     Access::WrongSecret},
    {"secret with more after it", {"0123456789abcdef0123456789abcdef0", "127.0.0.1:47077", std::nullopt},
     Access::Granted, Access::WrongSecret},
    {"secret cut short", {"0123456789abcdef", "127.0.0.1:47077", std::nullopt}, Access::Granted, Access::WrongSecret},
    {"foreign Origin", {kSecret, "127.0.0.1:47077", "https://evil.example"}, Access::Granted, Access::ForeignOrigin},
    {"Origin on another port", {kSecret, "127.0.0.1:47077", "http://127.0.0.1:47078"}, Access::Granted,
     Access::ForeignOrigin},
    {"Origin \"null\" (a sandboxed or file page)", {kSecret, "127.0.0.1:47077", "null"}, Access::Granted,
     Access::ForeignOrigin},
    {"Origin by another name", {kSecret, "127.0.0.1:47077", "http://localhost:47077"}, Access::Granted,
     Access::ForeignOrigin},
    {"Origin with a path", {kSecret, "127.0.0.1:47077", "http://127.0.0.1:47077/"}, Access::Granted,
     Access::ForeignOrigin},
    {"rebound name as Host", {kSecret, "evil.example:47077", std::nullopt}, Access::ForeignHost, Access::ForeignHost},
    {"localhost as Host", {kSecret, "localhost:47077", std::nullopt}, Access::ForeignHost, Access::ForeignHost},
    {"Host without its port", {kSecret, "127.0.0.1", std::nullopt}, Access::ForeignHost, Access::ForeignHost},
    {"Host on another port", {kSecret, "127.0.0.1:80", std::nullopt}, Access::ForeignHost, Access::ForeignHost},
    {"no Host", {kSecret, std::nullopt, std::nullopt}, Access::ForeignHost, Access::ForeignHost},
    {"foreign Host and Origin, no secret", {std::nullopt, "evil.example", "http://evil.example"}, Access::ForeignHost,
     Access::ForeignHost},
};

// SCOPED_TRACE adds the case's name to any failure from the two checks.
TEST(LoopbackAccess, EachRequestIsGrantedOrRefusedForItsOwnReason) {
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(pageFileAccess(kServer, each.request), each.page);
    EXPECT_EQ(hostCallAccess(kServer, each.request), each.call);
  }
}

TEST(LoopbackAccess, AServerWithoutASecretGrantsNoCall) {
  const LoopbackServer unset{"", kServer.host, kServer.origin};
  EXPECT_EQ(hostCallAccess(unset, {"", kServer.host, std::nullopt}), Access::WrongSecret);
}

}  // namespace
}  // namespace vexmoor::host
