#include "vexmoor/host/base64.hpp"

#include <limits>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#include <wincrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace vexmoor::host {
namespace {

Error notBase64() {
  return makeError(ErrorCode::invalidInput, "not base64 text (the standard alphabet, padded, without line breaks)");
}

// How many bytes the system's decoder made of the whole text, padding not
// counted; nothing when it refused the text.
std::optional<std::size_t> systemDecode(std::string_view text, [[maybe_unused]] std::size_t padding,
                                        native::Bytes& out) {
#ifdef _WIN32
  DWORD size = static_cast<DWORD>(out.size());
  if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, out.data(), &size,
                            nullptr, nullptr)) {
    return std::nullopt;
  }
  return size;
#else
  // Three bytes for every four characters, the padding decoded as zeros.
  const int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  return static_cast<std::size_t>(size) - padding;
#endif
}

}  // namespace

Result<native::Bytes> decodeBase64(std::string_view text) {
  // The two systems' decoders differ at the edges (whitespace, text after
  // padding): only the one canonical shape is handed to them, and a count
  // short of it means they skipped something.
  if (text.size() % 4 != 0 || text.size() > std::numeric_limits<int>::max()) return notBase64();
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  if (text.find('=') < text.size() - padding) return notBase64();
  const std::size_t expected = text.size() / 4 * 3 - padding;
  native::Bytes bytes(text.size() / 4 * 3);
  if (bytes.empty()) return bytes;
  const std::optional<std::size_t> decoded = systemDecode(text, padding, bytes);
  if (decoded != expected) return notBase64();
  bytes.resize(expected);
  return bytes;
}

}  // namespace vexmoor::host
