#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vexmoor/common/bytes.hpp"

// What every fuzz target shares: its input read as a file name and the
// file's whole content, and a check that stops the run when a property fails.
namespace vexmoor::fuzz {

struct NamedInput {
  std::string name;
  ByteView content;
};

// Layout: one byte for the name's length, the name, then the content.
inline NamedInput namedInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::size_t nameLength = data[0] < size - 1 ? data[0] : size - 1;
  return {std::string(reinterpret_cast<const char*>(data + 1), nameLength),
          ByteView(data + 1 + nameLength, size - 1 - nameLength)};
}

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

}  // namespace vexmoor::fuzz
