#include <cstring>

#include "vexmoor/containers/container_search.hpp"

namespace vexmoor {

SysexFrameSearch findYamahaSysexFrames(ByteView content, const std::vector<std::uint64_t>& startOffsets) {
  SysexFrameSearch result;
  const std::uint8_t* data = content.data();
  const std::size_t size = content.size();
  // Once no F7 is left, every later F0 43 is truncated: no search per start.
  bool f7Remains = true;
  std::size_t next = 0;  // where the next frame may begin
  for (const auto start : startOffsets) {
    if (start < next || start + 1 >= size) continue;
    const std::size_t i = static_cast<std::size_t>(start);
    const void* f7 = f7Remains && i + 2 < size ? std::memchr(data + i + 2, 0xF7, size - i - 2) : nullptr;
    if (f7 == nullptr) {
      f7Remains = false;
      result.truncatedOffsets.push_back(i);
      next = i + 1;
      continue;
    }
    const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(f7) - data);
    const std::size_t length = end - i + 1;
    if (length >= 4) result.complete.push_back({i, length});
    next = end + 1;
  }
  return result;
}

}  // namespace vexmoor
