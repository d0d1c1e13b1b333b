/*
 * Checks the host's small decision functions: converting paths to Windows form, describing process
 * exit codes, choosing which links may leave for the system, which windows on which origin may
 * call the host, and which window requests the page may make. Each test feeds table rows through
 * one function and compares the result with fixed outputs, so the exact refusal texts here are
 * part of what the functions return.
 */
#include <gtest/gtest.h>

#include "vexmoor/host/access.hpp"
#include "vexmoor/host/app_config.hpp"
#include "vexmoor/host/launch_rules.hpp"
#include "vexmoor/host/window_requests.hpp"

namespace vexmoor::host {
namespace {

// Every forward slash becomes a backslash. Existing backslashes and a trailing separator stay, and
// empty input stays empty.
TEST(LaunchRules, ExplorerGetsBackslashes) {
  EXPECT_EQ(toWindowsPath("C:/Users/u/Documents/Vexmoor/Exports"), "C:\\Users\\u\\Documents\\Vexmoor\\Exports");
  EXPECT_EQ(toWindowsPath("C:\\mixed/path\\x/"), "C:\\mixed\\path\\x\\");
  EXPECT_EQ(toWindowsPath(""), "");
}

TEST(LaunchRules, ExitStatusInDecimalOrHexWithTheTopBitSet) {
  // Codes below 0x80000000 print in decimal. Once the top bit is set, the code prints as lowercase
  // hex with a 0x prefix, so 0x7fffffff reads 2147483647 while 0x80000000 never reads 2147483648.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1, "exit code: 1"},
      {255, "exit code: 255"},
      {0x7fffffff, "exit code: 2147483647"},
      {0x80000000, "exit code: 0x80000000"},
      {0xc0000005, "exit code: 0xc0000005"},
      {0xffffffff, "exit code: 0xffffffff"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(exitStatusText(code), text) << code;
}

TEST(LaunchRules, OnlyHttpAndHttpsPrefixesExactly) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/x", true}, {"http://example.org", true}, {"http://x", true},
      {"https://", true},              {"http://", true},            {"HTTPS://example.org", false},
      {"Http://example.org", false},   {" https://example.org", false}, {"http:/x", false},
      {"ftp://example.org", false},    {"javascript:alert(1)", false},  {"file:///etc/passwd", false},
      {"", false},                     {"https:", false},
  };
  for (const auto& [url, passes] : cases) EXPECT_EQ(isWebUrl(url), passes) << url;
}

// A clicked link leaves the page for the system only as a web, telephone or
// mail link; every other scheme, and any other spelling of these, stays put.
TEST(LaunchRules, SystemLinksAreWebTelephoneAndMailOnly) {
  // tel: and mailto: need their colon and may carry anything after it, such as a mail query. A
  // scheme that merely contains tel, as in -tel:, fails because the match starts at position zero.
  const std::pair<const char*, bool> cases[] = {
      {"https://vexmoor.brannock.example", true},
      {"http://example.org", true},
      {"tel:+15550100177", true},
      {"mailto:vexmoor@brannock.example", true},
      {"mailto:a@b.example?subject=x", true},
      {"TEL:+15550100177", false},
      {"Mailto:a@b.example", false},
      {" tel:+1", false},
      {"tel", false},
      {"mailto", false},
      {"sms:+15550100177", false},
      {"callto:+15550100177", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"ftp://example.org", false},
      {"vexmoor://app/index.html", false},
      {"-tel:+1", false},
      {"", false},
  };
  for (const auto& [url, passes] : cases) EXPECT_EQ(isSystemLink(url), passes) << url;
}

TEST(Access, OnlyTheGrantedWindowsOnThePageOrigin) {
  struct Case {
    const char* label;
    const char* uri;
    bool allowed;
  };
  // Only the labels main and container-browser are granted. The origin must be followed by the
  // end, a slash or a hash, so a host or scheme that only shares the prefix, such as app.evil.org
  // or application, is refused.
  const Case cases[] = {
      {"main", "vexmoor://app/index.html", true},
      {"main", "vexmoor://app/", true},
      {"main", "vexmoor://app", true},
      {"container-browser", "vexmoor://app/index.html?browser=detached", true},
      {"main", "vexmoor://app#x", true},
      {"other", "vexmoor://app/index.html", false},
      {"", "vexmoor://app/index.html", false},
      {"main", "https://example.org/", false},
      {"main", "vexmoor://app.evil.org/index.html", false},
      {"main", "vexmoor://application/", false},
      {"main", "vexmoor://ap/", false},
      {"main", "data:text/html,hi", false},
      {"main", "about:blank", false},
      {"main", "", false},
  };
  for (const Case& c : cases) {
    // An empty refusal text means the call is allowed; any other text is the reason given back.
    EXPECT_EQ(refusalOf(c.label, c.uri, kPageOrigin).empty(), c.allowed) << c.label << " " << c.uri;
  }
  // The two refusals carry different texts, one for the window label and one for the page origin.
  EXPECT_EQ(refusalOf("other", "vexmoor://app/", kPageOrigin), "Command refused: this window may not call the host.");
  EXPECT_EQ(refusalOf("main", "http://127.0.0.1/", kPageOrigin), "Command refused: the page is not Vexmoor's own.");

  // The origin is the window system's: another one's pages are its own.
  EXPECT_TRUE(refusalOf("main", "http://127.0.0.1:8123/index.html", "http://127.0.0.1:8123").empty());
  // Port 81234 begins with the text of port 8123 but is still refused, so the match is not a plain
  // prefix test.
  EXPECT_FALSE(refusalOf("main", "http://127.0.0.1:81234/", "http://127.0.0.1:8123").empty());
  EXPECT_FALSE(refusalOf("main", "vexmoor://app/index.html", "http://127.0.0.1:8123").empty());
  // An empty origin matches nothing, not even an empty address.
  EXPECT_FALSE(isPageOrigin("", ""));
  EXPECT_FALSE(isPageOrigin("vexmoor://app/", ""));
}

TEST(WindowRequests, FindShowFocusCloseAndCreateTheBrowserOnly) {
  // The relative url is resolved against the page origin, and minWidth with minHeight fills the
  // optional minimum size.
  auto created = parseWindowRequest({{"op", "create"},
                                     {"label", "container-browser"},
                                     {"url", "index.html?browser=detached"},
                                     {"title", "Vexmoor — Container Browser"},
                                     {"width", 1350},
                                     {"height", 860},
                                     {"minWidth", 900},
                                     {"minHeight", 600}},
                                    kPageOrigin);
  ASSERT_TRUE(created) << created.errorText();
  EXPECT_EQ(created->op, WindowRequest::Op::Create);
  EXPECT_EQ(created->window.uri, "vexmoor://app/index.html?browser=detached");
  EXPECT_EQ(created->window.size.width, 1350);
  ASSERT_TRUE(created->window.minimum);
  EXPECT_EQ(created->window.minimum->height, 600);

  // These four operations need only a label, while current needs none.
  for (const char* op : {"exists", "show", "focus", "close"}) {
    auto request = parseWindowRequest({{"op", op}, {"label", "container-browser"}}, kPageOrigin);
    EXPECT_TRUE(request) << op << ": " << request.errorText();
  }
  EXPECT_TRUE(parseWindowRequest({{"op", "current"}}, kPageOrigin));
}

TEST(WindowRequests, RefusedWithTheirTexts) {
  // Resizing, moving and retitling are refused whatever their arguments. Create is limited to the
  // container-browser label and to addresses on the page origin, so a protocol-relative
  // //example.org address is refused like a full foreign one. A missing address, a close with no
  // label and a non-object message each get their own text.
  const std::pair<nlohmann::json, const char*> cases[] = {
      {{{"op", "setSize"}, {"label", "main"}, {"width", 900}, {"height", 600}},
       "Window operation setSize is not permitted."},
      {{{"op", "setPosition"}, {"label", "main"}}, "Window operation setPosition is not permitted."},
      {{{"op", "setTitle"}, {"label", "main"}, {"title", "x"}}, "Window operation setTitle is not permitted."},
      {{{"op", "create"}, {"label", "other"}, {"url", "index.html"}},
       "Only the container-browser window can be created."},
      {{{"op", "create"}, {"label", "container-browser"}, {"url", "https://example.org/"}},
       "A new window may only show Vexmoor's own page."},
      {{{"op", "create"}, {"label", "container-browser"}, {"url", "//example.org/x"}},
       "A new window may only show Vexmoor's own page."},
      {{{"op", "create"}, {"label", "container-browser"}}, "A new window needs an address."},
      {{{"op", "close"}}, "Window operation close needs a window label."},
      {nlohmann::json::array(), "A window request must be an object."},
  };
  for (const auto& [message, text] : cases) {
    auto request = parseWindowRequest(message, kPageOrigin);
    EXPECT_FALSE(request) << message;
    EXPECT_EQ(request.errorText(), text) << message;
  }
}

TEST(WindowRequests, PageAddressesResolveAgainstThePageOrigin) {
  // A relative path gets exactly one slash between origin and path, whether or not it starts with
  // one. An absolute address is kept only when it lies on the page origin; any other address
  // yields none.
  EXPECT_EQ(pageAddress("index.html?browser=detached", kPageOrigin), "vexmoor://app/index.html?browser=detached");
  EXPECT_EQ(pageAddress("/index.html", kPageOrigin), "vexmoor://app/index.html");
  EXPECT_EQ(pageAddress("vexmoor://app/index.html?browser=detached", kPageOrigin),
            "vexmoor://app/index.html?browser=detached");
  EXPECT_FALSE(pageAddress("vexmoor://elsewhere/index.html", kPageOrigin));
  EXPECT_FALSE(pageAddress("javascript:alert(1)", kPageOrigin));
  // Another window system's origin: its own addresses only.
  EXPECT_EQ(pageAddress("index.html?browser=detached", "http://127.0.0.1:8123"),
            "http://127.0.0.1:8123/index.html?browser=detached");
  // Under a different origin the built-in scheme counts as foreign, and a longer port is refused
  // just as in the access checks.
  EXPECT_FALSE(pageAddress("vexmoor://app/index.html", "http://127.0.0.1:8123"));
  EXPECT_FALSE(pageAddress("http://127.0.0.1:81234/index.html", "http://127.0.0.1:8123"));
}

}  // namespace
}  // namespace vexmoor::host
