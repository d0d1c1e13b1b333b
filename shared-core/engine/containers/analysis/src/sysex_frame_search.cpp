#include <cstring>

#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {

SysexFrameSearch findYamahaSysexFrames(ByteView content) {
  SysexFrameSearch result;
  const std::uint8_t* data = content.data();
  const std::size_t size = content.size();
  // Once no F7 is left, every later F0 43 is truncated: no search per start.
  bool f7Remains = true;
  std::size_t i = 0;
  while (i + 1 < size) {
    const void* f0 = std::memchr(data + i, 0xF0, size - 1 - i);
    if (f0 == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(f0) - data);
    if (data[i + 1] != 0x43) {
      ++i;
      continue;
    }
    const void* f7 = f7Remains && i + 2 < size ? std::memchr(data + i + 2, 0xF7, size - i - 2) : nullptr;
    if (f7 == nullptr) {
      f7Remains = false;
      result.truncatedOffsets.push_back(i);
      ++i;
      continue;
    }
    const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(f7) - data);
    const std::size_t length = end - i + 1;
    if (length >= 4) result.complete.push_back({i, length});
    i = end + 1;
  }
  return result;
}

}  // namespace vexmoor
