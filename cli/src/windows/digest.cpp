#include "digest.hpp"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

#include "vexmoor/common/hex.hpp"

namespace vexmoor::cli {
namespace {

// Opened once for the process: opening a provider is the costly step.
BCRYPT_ALG_HANDLE sha256Provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) opened = nullptr;
    return opened;
  }();
  return provider;
}

}  // namespace

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[32];
  BCRYPT_HASH_HANDLE hash = nullptr;
  const BCRYPT_ALG_HANDLE provider = sha256Provider();
  bool done = provider != nullptr && BCRYPT_SUCCESS(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0));
  // The length is a ULONG: a larger file goes in parts.
  for (std::size_t at = 0; done && at < bytes.size();) {
    const ULONG part = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - at, 1U << 30));
    done = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + at), part, 0));
    at += part;
  }
  done = done && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
  if (hash != nullptr) BCryptDestroyHash(hash);
  if (!done) throw std::runtime_error("SHA-256 is not available from the system's cryptography API");
  return hexBytesLower(digest);
}

}  // namespace vexmoor::cli
