/*
 * Feeds each application-interface call a set of malformed arguments and checks that every reply
 * is a failure with a non-empty, single-line reason. Each Call pairs a name, a wrapper that turns
 * the call's reply into a Result<std::string>, and a generator of arguments that are bad for that
 * call. The test appends the not-JSON texts to every list except the not-JSON list itself. Two
 * further tests pin prettyJson's output and its nesting limit, and check that text keeps its
 * placeholder when given bad values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vexmoor/app/app.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// Whatever a front end hands over, every call of the interface answers:
// text that is not JSON, the wrong kind of value, a record with a bad field,
// nesting deep enough to exhaust a recursive reader. A refusal has a reason.
namespace vexmoor {
namespace {

// Text no JSON argument accepts.
std::vector<std::string> notJson() {
  // Covers empty and blank text, truncated values, a trailing comma, a number too large for a
  // double, two values in a row, single quotes, an unclosed string, 100000 open brackets and a
  // lone NUL character.
  return {"",         " ",      "{",         "nul",          "[1,]",          "{\"a\":}",     "\"\xff\xfe\"",
          "1e999",    "[1] [2]", "{'a':1}",  "\"unclosed",   std::string(100000, '['),
          std::string(1, '\0')};
}

// JSON that is not a record.
std::vector<std::string> notARecord() {
  // An empty object counts as not a record here, and so does nesting 50000 levels deep.
  return {"null", "0", "-1", "\"x\"", "true", "[]", "{}", std::string(50000, '[') + std::string(50000, ']')};
}

// JSON that is not a list of records.
std::vector<std::string> notAList() {
  // One valid file record, built from the first mock disk file, so the lists below also mix a good
  // item with a bad one, such as that record followed by null.
  const std::string file = jsonText(toJson(mockDiskFiles(0)[0]), 0);
  return {"null", "0", "\"x\"", "{}", "[1]", "[{}]", "[" + file + ",null]", "[" + file + ",{\"id\":3}]",
          std::string(50000, '[') + std::string(50000, ']')};
}

struct Call {
  std::string name;
  std::function<Result<std::string>(const std::string&)> call;
  std::vector<std::string> (*badArguments)();
};

std::string validSource() { return app::json::describeMockSource(); }
std::string validFiles() { return app::json::mockDiskFiles(0); }

std::vector<Call> calls() {
  // An empty view: scanFile gets no bytes, so only its record argument is under test.
  const ByteView none;
  return {
      {"describeFolderSource", [](const std::string& a) { return app::json::describeFolderSource(a); }, notAList},
      {"describeImageSource", [](const std::string& a) { return app::json::describeImageSource(a); }, notARecord},
      {"filesToScan", [](const std::string& a) { return app::json::filesToScan(a, true); }, notAList},
      {"scanFile", [none](const std::string& a) { return app::json::scanFile(a, none, ""); }, notARecord},
      {"mockEntryBytes",
       [](const std::string& a) {
         const Result<Bytes> bytes = app::json::mockEntryBytes(a);
         // The bytes are dropped, since only whether the call refused matters; success maps to an
         // empty string.
         return bytes ? Result<std::string>(std::string()) : Result<std::string>(bytes.error());
       },
       notARecord},
      {"Results",
       [](const std::string& a) {
         const app::json::Results results(a);
         // Results reports a bad list through error() rather than through a Result, so the wrapper
         // turns it into an invalidInput error.
         if (!results.error().empty()) return Result<std::string>(makeError(ErrorCode::invalidInput, results.error()));
         return Result<std::string>(results.roots());
       },
       notAList},
      {"visibleRows",
       [](const std::string& a) { return app::json::Results(validFiles()).visibleRows("all", a); },
       [] {
         std::vector<std::string> bad = notJson();
         for (const char* text : {"null", "{}", "[1]", "[[\"a\"]]", "\"a\""}) bad.push_back(text);
         return bad;
       }},
      {"visibleRowsBelow",
       [](const std::string& a) { return app::json::Results(validFiles()).visibleRowsBelow("all", "x", a); },
       [] {
         std::vector<std::string> bad = notJson();
         for (const char* text : {"null", "{}", "[1]", "[[\"a\"]]", "\"a\""}) bad.push_back(text);
         return bad;
       }},
      {"tableRows",
       [](const std::string& a) { return app::json::Results(validFiles()).tableRows("all", a); },
       [] {
         std::vector<std::string> bad = notJson();
         for (const char* text : {"null", "{}", "[1]", "[[\"a\"]]", "\"a\""}) bad.push_back(text);
         return bad;
       }},
      {"tableRowsBelow",
       [](const std::string& a) { return app::json::Results(validFiles()).tableRowsBelow("all", "x", a); },
       [] {
         std::vector<std::string> bad = notJson();
         for (const char* text : {"null", "{}", "[1]", "[[\"a\"]]", "\"a\""}) bad.push_back(text);
         return bad;
       }},
      {"sourceFacts", [](const std::string& a) { return app::json::sourceFacts(a); }, notAList},
      {"loadMessages(source)", [](const std::string& a) { return app::json::loadMessages(a, validFiles()); }, notARecord},
      {"loadMessages(files)", [](const std::string& a) { return app::json::loadMessages(validSource(), a); }, notAList},
      {"classificationMessages", [](const std::string& a) { return app::json::classificationMessages(a); }, notAList},
      {"scanSummaryMessages", [](const std::string& a) { return app::json::scanSummaryMessages(a); }, notAList},
      {"packageMessages", [](const std::string& a) { return app::json::packageMessages(a, "P"); }, notARecord},
      {"renderMessage", [](const std::string& a) { return app::json::renderMessage("en", a); }, notARecord},
      {"reportRecord", [](const std::string& a) { return app::json::reportRecord(a); }, notARecord},
      {"plainReportRecord(source)",
       [](const std::string& a) { return app::json::plainReportRecord(a, validFiles(), "t"); },
       [] {
         std::vector<std::string> bad = notJson();
         for (const char* text : {"0", "[]", "{}", "\"x\""}) bad.push_back(text);
         return bad;
       }},
      {"plainReportRecord(files)",
       [](const std::string& a) { return app::json::plainReportRecord(validSource(), a, "t"); }, notAList},
      {"reportText", [](const std::string& a) { return app::json::reportText(a); }, notARecord},
      {"reportJsonText", [](const std::string& a) { return app::json::reportJsonText(a); }, notARecord},
      {"backupRecord", [](const std::string& a) { return app::json::backupRecord(a); }, notARecord},
      {"prettyJson", [](const std::string& a) { return app::json::prettyJson(a); }, notJson},
  };
}

TEST(AppBadInput, EveryCallRefusesWithAReason) {
  for (const Call& call : calls()) {
    std::vector<std::string> arguments = call.badArguments();
    // The function pointers are compared so the not-JSON list is not appended to itself.
    if (call.badArguments != notJson) {
      const std::vector<std::string> text = notJson();
      arguments.insert(arguments.end(), text.begin(), text.end());
    }
    for (const std::string& argument : arguments) {
      // Only the first 40 characters are shown, which keeps the 100000-bracket arguments readable
      // in failure output.
      SCOPED_TRACE(call.name + " given " + argument.substr(0, 40));
      const Result<std::string> reply = call.call(argument);
      EXPECT_FALSE(reply.ok());
      EXPECT_FALSE(reply.errorText().empty());
      EXPECT_EQ(reply.errorText().find('\n'), std::string::npos);
    }
  }
}

TEST(AppBadInput, PrettyJsonWritesAsJavaScriptDoes) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"{\"b\":1,\"a\":[1.50,-0,1e2,{}],\"c\":[]}", "{\n  \"b\": 1,\n  \"a\": [\n    1.5,\n    0,\n    100,\n    {}\n  ],\n  \"c\": []\n}"},
      {" \"ü\\u00fc\" ", "\"üü\""},
      {"null", "null"},
      {std::string(512, '[') + std::string(512, ']'), ""},
  };
  for (const Case& c : cases) {
    const Result<std::string> reply = app::json::prettyJson(c.in);
    ASSERT_TRUE(reply.ok()) << reply.errorText();
    if (!c.out.empty()) {
      EXPECT_EQ(*reply, c.out);
    }
  }
  // One level more, 513, is refused with exactly this reason.
  EXPECT_EQ(app::json::prettyJson(std::string(513, '[') + std::string(513, ']')).errorText(), "nested more than 512 levels deep");
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(app::json::prettyJson("\"" + std::string(1000, '[') + "\"").ok());
}

TEST(AppBadInput, TextWithBadValuesKeepsItsPlaceholders) {
  for (const std::string& values : notJson()) {
    // Every unparsable values text leaves {count} unfilled instead of failing, and so does a count
    // that is a list.
    EXPECT_EQ(app::json::text("en", "log.filesDiscovered", values), "Files discovered: {count}");
  }
  EXPECT_EQ(app::json::text("en", "log.filesDiscovered", R"({"count":[1]})"), "Files discovered: {count}");
}

}  // namespace
}  // namespace vexmoor
