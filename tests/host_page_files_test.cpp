/*
 * Checks the page files the host serves. Request paths are matched against a fixed list of
 * Brotli-packed files, each file is unpacked to its exact bytes or to nothing, and file names are
 * mapped to MIME types. The fixture builds its list by compressing two texts when it is
 * constructed, so the fixture tests start from real Brotli data with the uncompressed length
 * recorded beside it, and unpack is held to that recorded length.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/host/page_files.hpp"

namespace vexmoor::host {
namespace {

// Compresses text with Brotli at default settings. The buffer starts at the encoder's worst-case
// bound plus slack, the call writes the real compressed length back into size, and the vector is
// trimmed to that length.
std::vector<std::uint8_t> packed(const std::string& text) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

class PageFilesTest : public ::testing::Test {
 protected:
  const std::string index = "<!doctype html><title>Vexmoor</title><div id=root></div>";
  const std::string script = "export const x = 1;";
  const std::vector<std::uint8_t> indexPacked = packed(index);
  const std::vector<std::uint8_t> scriptPacked = packed(script);
  // Each entry holds its path, MIME type, packing, packed bytes and the length those bytes must
  // decode to. The MIME type is taken from mimeTypeFor rather than written out.
  const std::vector<PageFile> files = {
      {"index.html", mimeTypeFor("index.html"), Packing::brotli, indexPacked, index.size()},
      {"assets/index-abc.js", mimeTypeFor("assets/index-abc.js"), Packing::brotli, scriptPacked, script.size()},
  };
};

TEST_F(PageFilesTest, RequestPathsFindTheirFiles) {
  // The leading slash is dropped, and an empty path or a bare slash means index.html. Anything
  // from a query mark or hash onward is ignored before the lookup.
  const std::pair<const char*, const char*> cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/index.html", "index.html"},
      {"/index.html?browser=detached", "index.html"},
      {"/?browser=detached", "index.html"},
      {"/assets/index-abc.js", "assets/index-abc.js"},
      {"/assets/index-abc.js#frag", "assets/index-abc.js"},
  };
  for (const auto& [request, path] : cases) {
    const PageFile* file = findPageFile(files, request);
    ASSERT_NE(file, nullptr) << request;
    EXPECT_EQ(file->path, path) << request;
  }
}

TEST_F(PageFilesTest, PathsNotEmbeddedAreNotFound) {
  // Lookup is exact and case-sensitive. There is no folder listing, no folding of dot segments or
  // double slashes, and no tolerance for a trailing slash.
  for (const char* request : {"/audio/startup-ready.wav", "/assets/", "/INDEX.HTML", "/../index.html",
                              "//index.html", "/assets/index-abc.js/"}) {
    EXPECT_EQ(findPageFile(files, request), nullptr) << request;
  }
}

TEST_F(PageFilesTest, FilesUnpackToTheirBytesOrToNothing) {
  const std::vector<std::uint8_t> asIs(script.begin(), script.end());
  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4};
  const std::vector<std::uint8_t> emptyPacked = packed("");
  const std::vector<std::uint8_t> none;
  struct Case {
    const char* what;
    PageFile file;
    std::optional<std::string> bytes;
  };
  // A nullopt expectation means unpack refuses the file. The recorded size must equal the decoded
  // or stored length exactly, so a size off by one in either direction fails. An empty file yields
  // an empty string rather than nothing.
  const Case cases[] = {
      {"brotli", files[0], index},
      {"brotli, another file", files[1], script},
      {"brotli, one byte more than it decodes to", {"x.html", "text/html", Packing::brotli, indexPacked, index.size() + 1},
       std::nullopt},
      {"brotli, one byte less", {"x.html", "text/html", Packing::brotli, indexPacked, index.size() - 1}, std::nullopt},
      {"brotli, damaged", {"x.js", "text/javascript", Packing::brotli, garbage, 10}, std::nullopt},
      {"brotli, empty", {"empty.txt", "text/plain", Packing::brotli, emptyPacked, 0}, ""},
      {"stored", {"x.js", "text/javascript", Packing::stored, asIs, script.size()}, script},
      {"stored, shorter than its size", {"x.js", "text/javascript", Packing::stored, asIs, script.size() + 1},
       std::nullopt},
      {"stored, longer than its size", {"x.js", "text/javascript", Packing::stored, asIs, script.size() - 1},
       std::nullopt},
      {"stored, empty", {"empty.txt", "text/plain", Packing::stored, none, 0}, ""},
      // Brotli data read as stored is not mistaken for the file.
      {"brotli data marked stored", {"x.html", "text/html", Packing::stored, indexPacked, index.size()}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unpack(c.file), c.bytes) << c.what;
}

// Both .js and .mjs get the JavaScript type with a UTF-8 charset, and the other text types carry
// that charset too. A name without an extension falls back to a generic binary type.
TEST(PageMimeTypes, ModulesAsJavaScriptAndWasmAsWasm) {
  EXPECT_EQ(mimeTypeFor("assets/index-abc.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(mimeTypeFor("engine/engine.mjs"), "text/javascript; charset=utf-8");
  EXPECT_EQ(mimeTypeFor("engine/vexmoor-engine.wasm"), "application/wasm");
  EXPECT_EQ(mimeTypeFor("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(mimeTypeFor("assets/index.css"), "text/css; charset=utf-8");
  EXPECT_EQ(mimeTypeFor("gui/MainPage.jpg"), "image/jpeg");
  EXPECT_EQ(mimeTypeFor("README"), "application/octet-stream");
}

}  // namespace
}  // namespace vexmoor::host
