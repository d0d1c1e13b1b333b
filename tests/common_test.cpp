/*
 * Checks the common helpers against fixed expected text: SHA-256 digests, numbers and JSON printed
 * the way JavaScript prints them, record text written straight from a field list, and spaced
 * upper-case hex. The record test builds Tree values with nested, optional, variant and inlined
 * fields. It requires json_write's direct text to equal jsonText of the toJson tree at indents 0
 * and 2 and at a nested depth, so the two ways of writing stay interchangeable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/common/hex.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/record_text.hpp"
#include "vexmoor/common/sha256.hpp"

namespace vexmoor {
namespace {

// A view over the string's own bytes, without a copy; it is valid only while the string lives, and
// each caller keeps the string alive for the call.
ByteView textBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, PublishedVectors) {
  // FIPS 180-4 examples plus the padding boundaries at 55, 56 and 64 bytes.
  struct Case {
    std::string message;
    const char* digest;
  };
  // 55 bytes still leave room for the 0x80 byte and the 8-byte length in one 64-byte block. 56
  // bytes push the length into a second block, and 64 bytes fill a block and need a whole padding
  // block.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  // The failure message shows the message length, since the long inputs are hard to read in the
  // output.
  for (const auto& c : cases) EXPECT_EQ(sha256Hex(textBytes(c.message)), c.digest) << c.message.size();
}

TEST(Sha256, OneMillionA) {
  // One million bytes run 15625 full 64-byte blocks through the hash before the padding block.
  const std::string message(1000000, 'a');
  EXPECT_EQ(sha256Hex(textBytes(message)), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(JsNumberText, PrintsLikeJavaScript) {
  // -0 prints as 0. Exponent form is used below 1e-6 and from 1e21 up, and 0.1 + 0.2 shows the
  // shortest digits that read back to the same double.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},        {-0.0, "0"},       {3, "3"},          {0.85, "0.85"},   {0.745, "0.745"},
      {1e-7, "1e-7"},  {1e-6, "0.000001"}, {1e21, "1e+21"},   {1e20, "100000000000000000000"},
      {-2.5, "-2.5"},  {0.1 + 0.2, "0.30000000000000004"},   {123.456, "123.456"},
      {1.5e-10, "1.5e-10"}, {2.5e25, "2.5e+25"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(jsNumberText(value), text);
}

TEST(JsonText, WritesLikeJsonStringify) {
  // Keys are added in the order b, a, c, and the expected text keeps that order, so the object
  // keeps insertion order instead of sorting its keys.
  Json record;
  record["b"] = 1;
  record["a"] = Json::array();
  record["c"] = Json::object();
  record["d"] = 0.75;
  record["e"] = "Привет \"x\"\n";
  record["f"] = Json::array({1.0, true, nullptr});
  // Empty array and object stay [] and {} even when indented, and 1.0 prints as 1. The Cyrillic
  // text stays as raw UTF-8; only the quotes and the newline are escaped.
  EXPECT_EQ(jsonText(record),
            "{\n  \"b\": 1,\n  \"a\": [],\n  \"c\": {},\n  \"d\": 0.75,\n  \"e\": \"Привет \\\"x\\\"\\n\",\n"
            "  \"f\": [\n    1,\n    true,\n    null\n  ]\n}");
  // Indent 0 gives compact text with no space after any colon or comma.
  EXPECT_EQ(jsonText(record, 0), "{\"b\":1,\"a\":[],\"c\":{},\"d\":0.75,\"e\":\"Привет \\\"x\\\"\\n\",\"f\":[1,true,null]}");
}

TEST(JsonText, StringsAreEscapedExactlyWhereJsonNeedsIt) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"S1.K01 ok", "\"S1.K01 ok\""},
      {"", "\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"tab\there", "\"tab\\there\""},
      {std::string("\x01\x1b[2J", 5), "\"\\u0001\\u001b[2J\""},
      {"del\x7f", "\"del\x7f\""},
      {"\xd0\x9f", "\"\xd0\x9f\""},
      {"bad\xff", "\"bad\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonText(Json(c.text)), c.expected) << c.text;
}

// Records that use every kind of field and value the field lists use.
enum class Shade : std::uint8_t { light, dark };
// The names are listed by enumerator value, light at 0 and dark at 1, so this order must follow
// the enum.
constexpr std::string_view kShadeNames[] = {"light", "dark"};
constexpr std::span<const std::string_view> enumNames(Shade) { return kShadeNames; }

struct Leaf {
  std::string name;
  std::optional<double> weight;
};

struct Shared {
  std::int64_t stamp = 0;
  bool sealed = false;
};

// Holds one member of each field kind the field lists use, so a single value covers all of them.
struct Tree {
  Shade shade = Shade::light;
  std::uint64_t size = 0;
  double confidence = 0;
  std::vector<Leaf> leaves;
  std::vector<std::string> notes;
  std::optional<Leaf> crown;
  std::optional<std::string> owner;
  std::vector<std::pair<std::string, std::uint32_t>> counts;
  std::vector<std::uint8_t> bytes;
  Json extra;
  Shared shared;
  std::variant<Leaf, Shared> either;
};

template <class V, FieldsOf<Leaf> R>
void fields(V& v, R& r) {
  v.field("name", r.name);
  v.field("weight", r.weight);
}

template <class V, FieldsOf<Shared> R>
void fields(V& v, R& r) {
  v.field("stamp", r.stamp);
  v.field("sealed", r.sealed);
}

// Each call names a key and a member; the test only needs json_write::text and toJson to agree on
// whatever these calls produce.
template <class V, FieldsOf<Tree> R>
void fields(V& v, R& r) {
  v.constant("kind", "tree");
  v.field("shade", r.shade);
  v.field("size", r.size);
  v.field("confidence", r.confidence);
  v.field("leaves", r.leaves);
  v.omitEmpty("notes", r.notes);
  v.field("crown", r.crown);
  v.nullable("owner", r.owner);
  v.orDefault("counts", r.counts);
  v.field("bytes", r.bytes);
  v.field("extra", r.extra);
  v.inlined(r.shared);
  v.field("either", r.either);
}

// Written straight from the field list, a record reads exactly as its JSON
// tree written by jsonText, compact and indented, at any depth.
TEST(RecordText, EqualsTheTextOfTheRecordsTree) {
  // These are the edge values both writers must agree on: uint64 max, NaN, -0.0, infinity, an
  // invalid UTF-8 byte and control characters.
  Tree full;
  full.shade = Shade::dark;
  full.size = std::numeric_limits<std::uint64_t>::max();
  full.confidence = 0.85;
  full.leaves = {{"a", 1e-7}, {"quote \"b\"\n", std::nullopt}, {"bad\xff \xd0\x9f", std::nan("")}};
  full.notes = {"one", "", "\x01"};
  full.crown = Leaf{"crown", -0.0};
  full.owner = "someone";
  full.counts = {{"x", 3}, {"y", 0}};
  full.bytes = {0, 127, 255};
  full.extra = Json::object({{"k", Json::array({1, "two", nullptr})}});
  full.shared = {-42, true};
  full.either = Shared{7, true};

  Tree empty;
  Tree emptyLists;
  emptyLists.leaves = {Leaf{}};
  emptyLists.crown = Leaf{"", std::numeric_limits<double>::infinity()};

  const struct {
    const char* what;
    Tree tree;
  } cases[] = {{"every field", full}, {"defaults", empty}, {"an empty leaf", emptyLists}};
  for (const auto& c : cases) {
    for (const int indent : {0, 2}) {
      EXPECT_EQ(json_write::text(c.tree, indent), jsonText(toJson(c.tree), indent)) << c.what << " " << indent;
      // Appending after "[" at depth 3 checks that the indentation of nested text matches too, not
      // only the top-level text.
      std::string nested = "[";
      json_write::appendText(nested, c.tree, indent, 3);
      std::string expected = "[";
      appendJsonText(expected, toJson(c.tree), indent, 3);
      EXPECT_EQ(nested, expected) << c.what << " " << indent;
    }
    const std::vector<Tree> list = {c.tree, c.tree};
    // A vector of records goes through the same comparison, with json_write::value building its
    // tree.
    EXPECT_EQ(json_write::text(list, 2), jsonText(json_write::value(list), 2)) << c.what;
  }
  // An empty list writes as [] even with indent 2.
  EXPECT_EQ(json_write::text(std::vector<Leaf>{}, 2), "[]");
}

TEST(Hex, UpperWithSpaces) {
  const std::uint8_t bytes[] = {0x4D, 0x54, 0x0A, 0xF0};
  // Each byte is two upper-case digits, with single spaces between bytes and none at the end; no
  // bytes give an empty string.
  EXPECT_EQ(hexBytesUpper(bytes), "4D 54 0A F0");
  EXPECT_EQ(hexBytesUpper({}), "");
}

}  // namespace
}  // namespace vexmoor
