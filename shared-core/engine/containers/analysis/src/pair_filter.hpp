#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// The first pass of the marker search: which of 16 offsets may begin a
// marker, tested on all 16 at once with the target's SIMD. An offset passes
// when its byte lies in the first range (or is the one extra first byte)
// and the byte after it lies in the second range. Only the few offsets that
// pass are compared exactly, so the search runs at about the speed the
// bytes arrive from memory.
namespace vexmoor::markers {

struct PairRanges {
  std::uint8_t firstLow = 0;
  std::uint8_t firstSpan = 0;  // the range is firstLow ... firstLow + firstSpan
  std::uint8_t firstExtra = 0;
  std::uint8_t secondLow = 0;
  std::uint8_t secondSpan = 0;

  bool passes(std::uint8_t first, std::uint8_t second) const {
    return (static_cast<std::uint8_t>(first - firstLow) <= firstSpan || first == firstExtra) &&
           static_cast<std::uint8_t>(second - secondLow) <= secondSpan;
  }
};

class PairFilter {
 public:
  static constexpr std::size_t kWidth = 16;

  explicit PairFilter(const PairRanges& ranges) : ranges_(ranges) {
#if defined(__SSE2__)
    firstLow_ = _mm_set1_epi8(static_cast<char>(ranges.firstLow));
    firstSpan_ = _mm_set1_epi8(static_cast<char>(ranges.firstSpan));
    firstExtra_ = _mm_set1_epi8(static_cast<char>(ranges.firstExtra));
    secondLow_ = _mm_set1_epi8(static_cast<char>(ranges.secondLow));
    secondSpan_ = _mm_set1_epi8(static_cast<char>(ranges.secondSpan));
#elif defined(__wasm_simd128__)
    firstLow_ = wasm_u8x16_splat(ranges.firstLow);
    firstSpan_ = wasm_u8x16_splat(ranges.firstSpan);
    firstExtra_ = wasm_u8x16_splat(ranges.firstExtra);
    secondLow_ = wasm_u8x16_splat(ranges.secondLow);
    secondSpan_ = wasm_u8x16_splat(ranges.secondSpan);
#endif
  }

  const PairRanges& ranges() const { return ranges_; }

  // Bit j set when offset j from `at` passes; reads at[0] ... at[16].
  std::uint32_t bits(const std::uint8_t* at) const {
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i firstIn = _mm_or_si128(within(first, firstLow_, firstSpan_), _mm_cmpeq_epi8(first, firstExtra_));
    const __m128i pass = _mm_and_si128(firstIn, within(second, secondLow_, secondSpan_));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(pass));
#elif defined(__wasm_simd128__)
    const v128_t first = wasm_v128_load(at);
    const v128_t second = wasm_v128_load(at + 1);
    const v128_t firstIn = wasm_v128_or(wasm_u8x16_le(wasm_i8x16_sub(first, firstLow_), firstSpan_),
                                        wasm_i8x16_eq(first, firstExtra_));
    const v128_t pass = wasm_v128_and(firstIn, wasm_u8x16_le(wasm_i8x16_sub(second, secondLow_), secondSpan_));
    return wasm_i8x16_bitmask(pass);
#else
    std::uint32_t found = 0;
    for (std::size_t j = 0; j < kWidth; ++j) found |= std::uint32_t{ranges_.passes(at[j], at[j + 1])} << j;
    return found;
#endif
  }

 private:
#if defined(__SSE2__)
  // 0xFF where value - low <= span, unsigned and wrapping.
  static __m128i within(__m128i value, __m128i low, __m128i span) {
    const __m128i shifted = _mm_sub_epi8(value, low);
    return _mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted);
  }
  __m128i firstLow_, firstSpan_, firstExtra_, secondLow_, secondSpan_;
#elif defined(__wasm_simd128__)
  v128_t firstLow_, firstSpan_, firstExtra_, secondLow_, secondSpan_;
#endif
  PairRanges ranges_;
};

}  // namespace vexmoor::markers
