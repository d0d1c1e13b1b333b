/*
 * Decompresses a whole Brotli stream into a buffer of exactly the expected size; a failed decode,
 * or one yielding fewer bytes, gives nothing.
 */
#include "brotli_decode.hpp"

#include <brotli/decode.h>

namespace vexmoor::host {

std::optional<std::string> brotliDecoded(std::span<const std::uint8_t> packed, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t decoded = bytes.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(packed.size(), packed.data(), &decoded, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != size) return std::nullopt;
  return bytes;
}

}  // namespace vexmoor::host
