#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexmoor/host/page_files.hpp"

namespace vexmoor::host {
namespace {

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
  const std::vector<PageFile> files = {
      {"index.html", mimeTypeFor("index.html"), indexPacked, index.size()},
      {"assets/index-abc.js", mimeTypeFor("assets/index-abc.js"), scriptPacked, script.size()},
  };
};

TEST_F(PageFilesTest, RequestPathsFindTheirFiles) {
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
  for (const char* request : {"/audio/startup-ready.wav", "/assets/", "/INDEX.HTML", "/../index.html",
                              "//index.html", "/assets/index-abc.js/"}) {
    EXPECT_EQ(findPageFile(files, request), nullptr) << request;
  }
}

TEST_F(PageFilesTest, FilesDecompressToTheirBytes) {
  EXPECT_EQ(decompress(files[0]), index);
  EXPECT_EQ(decompress(files[1]), script);

  PageFile wrongSize = files[0];
  wrongSize.size += 1;
  EXPECT_FALSE(decompress(wrongSize));
  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4};
  PageFile damaged{"x.js", "text/javascript", garbage, 10};
  EXPECT_FALSE(decompress(damaged));
  const std::vector<std::uint8_t> none = packed("");
  EXPECT_EQ(decompress(PageFile{"empty.txt", "text/plain", none, 0}), "");
}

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
