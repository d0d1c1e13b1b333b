/*
 * Looks up embedded page files by request path, names their content type by file ending, and
 * unpacks their bytes, which are either stored as they are or Brotli-compressed.
 */
#include "vexmoor/host/page_files.hpp"

#include <array>
#include <utility>

#include "brotli_decode.hpp"

namespace vexmoor::host {

const PageFile* findPageFile(PageFiles files, std::string_view requestPath) {
  // Query and fragment are cut off, so /app.js?v=2#top looks up app.js, and both / and /?x look up
  // index.html.
  std::string_view path = requestPath.substr(0, requestPath.find_first_of("?#"));
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) path = "index.html";
  for (const PageFile& file : files) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

std::string_view mimeTypeFor(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".wav", "audio/wav"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  for (const auto& [ending, type] : kTypes) {
    // Endings match case-sensitively, so x.PNG falls through to application/octet-stream.
    if (path.size() >= ending.size() && path.substr(path.size() - ending.size()) == ending) return type;
  }
  return "application/octet-stream";
}

std::optional<std::string> unpack(const PageFile& file) {
  switch (file.packing) {
    case Packing::stored:
      // A stored file's packed bytes must already have the recorded size.
      if (file.packed.size() != file.size) return std::nullopt;
      return std::string(file.packed.begin(), file.packed.end());
    case Packing::brotli:
      return brotliDecoded(file.packed, file.size);
  }
  // Only reached for a packing value that no case covers.
  return std::nullopt;
}

}  // namespace vexmoor::host
