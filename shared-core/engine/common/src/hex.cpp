#include "vexmoor/common/hex.hpp"

namespace vexmoor {
namespace {
constexpr char kUpper[] = "0123456789ABCDEF";
constexpr char kLower[] = "0123456789abcdef";
}  // namespace

std::string hexByteUpper(std::uint8_t byte) {
  return {kUpper[byte >> 4], kUpper[byte & 0x0F]};
}

// Written into a string of the final size: previews of thousands of
// blocks go through here.
std::string hexBytesUpper(ByteView bytes) {
  if (bytes.empty()) return {};
  std::string out(bytes.size() * 3 - 1, ' ');
  char* at = out.data();
  for (const auto byte : bytes) {
    at[0] = kUpper[byte >> 4];
    at[1] = kUpper[byte & 0x0F];
    at += 3;
  }
  return out;
}

std::string hexBytesLower(ByteView bytes) {
  std::string out(bytes.size() * 2, '0');
  char* at = out.data();
  for (const auto byte : bytes) {
    at[0] = kLower[byte >> 4];
    at[1] = kLower[byte & 0x0F];
    at += 2;
  }
  return out;
}

}  // namespace vexmoor
