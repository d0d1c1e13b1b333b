/*
 * Draws 32 bytes from BCryptGenRandom on Windows or OpenSSL's RAND_bytes elsewhere and returns
 * them as lowercase hexadecimal.
 */
#include "secret.hpp"

#include <array>
#include <cstdint>

#include "vexmoor/common/hex.hpp"

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/rand.h>
#endif

namespace vexmoor::host {
namespace {

bool fillRandom(std::array<std::uint8_t, 32>& bytes) {
#ifdef _WIN32
  // BCryptGenRandom returns an NTSTATUS, where a non-negative value means success.
  return BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) >= 0;
#else
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
#endif
}

}  // namespace

Result<std::string> freshSecret() {
  std::array<std::uint8_t, 32> bytes{};
  if (!fillRandom(bytes)) return makeError(ErrorCode::internal, "the system gave no random bytes for the secret");
  return hexBytesLower(bytes);
}

}  // namespace vexmoor::host
