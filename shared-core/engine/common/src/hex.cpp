#include "vexmoor/common/hex.hpp"

namespace vexmoor {
namespace {
constexpr char kUpper[] = "0123456789ABCDEF";
constexpr char kLower[] = "0123456789abcdef";
}  // namespace

std::string hexByteUpper(std::uint8_t byte) {
  return {kUpper[byte >> 4], kUpper[byte & 0x0F]};
}

std::string hexBytesUpper(ByteView bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.push_back(kUpper[bytes[i] >> 4]);
    out.push_back(kUpper[bytes[i] & 0x0F]);
  }
  return out;
}

std::string hexBytesLower(ByteView bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const auto byte : bytes) {
    out.push_back(kLower[byte >> 4]);
    out.push_back(kLower[byte & 0x0F]);
  }
  return out;
}

}  // namespace vexmoor
