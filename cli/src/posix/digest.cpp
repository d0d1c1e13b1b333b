/*
 * Computes SHA-256 with OpenSSL's one-shot EVP_Digest and returns lowercase hex, throwing
 * std::runtime_error when libcrypto cannot produce it.
 */
#include "digest.hpp"

#include <openssl/evp.h>

#include <stdexcept>

#include "vexmoor/common/hex.hpp"

namespace vexmoor::cli {

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available from libcrypto");
  }
  return hexBytesLower(ByteView(digest, length));
}

}  // namespace vexmoor::cli
