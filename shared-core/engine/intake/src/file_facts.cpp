/*
 * Derives the short facts shown for each scanned file: a signature label from its header bytes, an
 * upper-case extension and a hex preview.
 */
#include <algorithm>
#include <string_view>

#include "vexmoor/common/hex.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

bool beginsWith(ByteView bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

// Known headers get a name and anything else the hex of its first eight bytes; an F0 first byte is
// labelled SysEx whether or not an F7 follows.
std::string signatureOf(ByteView header) {
  if (header.empty()) return "empty";
  if (beginsWith(header, "MThd")) return "MThd";
  if (header.front() == 0xF0) return "SysEx F0";
  if (beginsWith(header, "SY1 SYNALL")) return "SY1 SYNALL";
  if (beginsWith(header, "SY1 ALL")) return "SY1 ALL";
  return hexPreviewOf(header, 8);
}

std::string extensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // No dot, or a dot at the very end, gives an empty extension; otherwise the text after the last
  // dot is used, so song.k01 gives K01 and a.b.mid gives MID.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return "";
  std::string extension(name.substr(dot + 1));
  // Upper-case ASCII only: other bytes belong to UTF-8 sequences.
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension;
}

std::string hexPreviewOf(ByteView bytes, std::size_t count) {
  // The count is clamped to the bytes available, so a short header yields a shorter preview.
  return hexBytesUpper(bytes.first(std::min(count, bytes.size())));
}

}  // namespace vexmoor
