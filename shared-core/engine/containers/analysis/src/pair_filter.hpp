#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "vexmoor/common/bytes.hpp"

// The first pass of the marker search: the offsets whose byte and the byte
// after it may be the first two bytes of a marker. Each byte is looked up by
// its two halves in small tables, 16 or 32 offsets at once with the target's
// SIMD (AVX2 where the processor has it, WebAssembly SIMD in the module);
// only the few offsets that pass are compared exactly afterwards, so the
// search runs at about the speed the bytes arrive from memory.
namespace vexmoor::markers {

using Pair = std::pair<std::uint8_t, std::uint8_t>;

class PairFilter {
 public:
  // Each pair goes into one of 8 buckets by its first byte. A byte pair
  // passes when both its bytes' halves share a bucket with both halves of
  // a given pair: every given pair passes, and about one other in a
  // thousand.
  explicit PairFilter(const std::vector<Pair>& pairs);

  // Appends, in ascending order, every offset in [from, to) that passes.
  // The byte after each offset is read: `to` must be below the size.
  void collect(ByteView content, std::size_t from, std::size_t to, std::vector<std::size_t>& offsets) const;

  // The bucket bits of a byte's low and high half, for the first and the
  // second byte of a pair.
  struct Tables {
    std::array<std::uint8_t, 16> firstLow{};
    std::array<std::uint8_t, 16> firstHigh{};
    std::array<std::uint8_t, 16> secondLow{};
    std::array<std::uint8_t, 16> secondHigh{};
  };

 private:
  Tables tables_;
};

}  // namespace vexmoor::markers
