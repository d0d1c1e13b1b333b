#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The built page, stored in the executable, and the way a request path
// finds its file.
namespace vexmoor::host {

// How a file's bytes are kept: Brotli-compressed where the build has Brotli,
// as they are where it has none (the Windows build).
enum class Packing { stored, brotli };

struct PageFile {
  std::string_view path;  // "index.html", "assets/index-abc.js", ...
  std::string_view mimeType;
  Packing packing;
  std::span<const std::uint8_t> packed;
  std::size_t size;  // bytes once unpacked
};

using PageFiles = std::span<const PageFile>;

// The embedded page, made at build time.
PageFiles embeddedPageFiles();

// The file a request path names: "" and "/" mean "index.html"; a leading
// "/" is dropped; a query or fragment is not part of the path. Nothing for
// a path that is not embedded.
const PageFile* findPageFile(PageFiles files, std::string_view requestPath);

// The MIME type the web view needs for a file name (ES modules must be
// served as JavaScript, WebAssembly as application/wasm).
std::string_view mimeTypeFor(std::string_view path);

// The file's bytes; nothing if its packed data does not unpack to exactly
// its size.
std::optional<std::string> unpack(const PageFile& file);

}  // namespace vexmoor::host
