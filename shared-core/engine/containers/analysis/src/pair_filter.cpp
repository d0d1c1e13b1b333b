/*
 * Cheap pre-filter for pattern starts. Each pattern's first two bytes set one bucket bit in four
 * 16-entry tables, indexed by the low and high halves of the first and second byte. An offset
 * passes when the four lookups for its byte pair share a bit. A listed pair always passes, and
 * some unlisted pairs pass too, so callers confirm each hit. collect uses AVX2 when the running
 * x86 CPU has it, WebAssembly SIMD when built for it, and a byte loop otherwise, each giving
 * ascending offsets.
 */
#include "pair_filter.hpp"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VEXMOOR_PAIR_FILTER_AVX2 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace vexmoor::markers {
namespace {

// Eight buckets, one per bit of a table byte.
constexpr unsigned kBuckets = 8;

bool passesIn(const PairFilter::Tables& t, std::uint8_t first, std::uint8_t second) {
  return (t.firstLow[first & 15] & t.firstHigh[first >> 4] & t.secondLow[second & 15] & t.secondHigh[second >> 4]) !=
         0;
}

// Reads data[i + 1], so `to` must be at most the content size minus one, which collect ensures.
void collectBytewise(const PairFilter::Tables& t, const std::uint8_t* data, std::size_t from, std::size_t to,
                     std::vector<std::size_t>& offsets) {
  for (std::size_t i = from; i < to; ++i) {
    if (passesIn(t, data[i], data[i + 1])) offsets.push_back(i);
  }
}

// Clears the lowest set bit each round, so offsets come out ascending: bits 0b1010 at 64 give 65
// and 67.
void appendBits(std::uint64_t bits, std::size_t at, std::vector<std::size_t>& offsets) {
  for (; bits != 0; bits &= bits - 1) offsets.push_back(at + static_cast<std::size_t>(std::countr_zero(bits)));
}

#if defined(VEXMOOR_PAIR_FILTER_AVX2)

// Lambdas would not take the target attribute: every helper carries it.
[[gnu::target("avx2")]] __m256i tableAvx2(const std::array<std::uint8_t, 16>& half) {
  // The table is copied into both 128-bit lanes because the byte shuffle looks up only within its
  // own lane.
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(half.data())));
}

// Each byte's buckets: those of its low half and of its high half.
[[gnu::target("avx2")]] __m256i bucketsAvx2(__m256i bytes, __m256i low, __m256i high) {
  const __m256i halfMask = _mm256_set1_epi8(0x0F);
  const __m256i lowHalves = _mm256_and_si256(bytes, halfMask);
  // The 16-bit shift pulls bits in from the neighbouring byte, and the mask drops them. The
  // resulting indices stay within 0 to 15.
  const __m256i highHalves = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), halfMask);
  return _mm256_and_si256(_mm256_shuffle_epi8(low, lowHalves), _mm256_shuffle_epi8(high, highHalves));
}

[[gnu::target("avx2")]] std::uint32_t noneAvx2(const std::uint8_t* at, __m256i firstLow, __m256i firstHigh,
                                                __m256i secondLow, __m256i secondHigh) {
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  // The second load ends one byte further on. For the upper half of a 64-offset round it reads up
  // to index i + 64, which is within range because i + 64 ≤ to ≤ size − 1.
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  const __m256i shared =
      _mm256_and_si256(bucketsAvx2(first, firstLow, firstHigh), bucketsAvx2(second, secondLow, secondHigh));
  // One bit per offset whose shared buckets are all zero, that is, per offset that fails.
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(shared, _mm256_setzero_si256())));
}

// 64 offsets a round: one branch for them all.
[[gnu::target("avx2")]] void collectAvx2(const PairFilter::Tables& t, const std::uint8_t* data, std::size_t from,
                                         std::size_t to, std::vector<std::size_t>& offsets) {
  const __m256i firstLow = tableAvx2(t.firstLow), firstHigh = tableAvx2(t.firstHigh);
  const __m256i secondLow = tableAvx2(t.secondLow), secondHigh = tableAvx2(t.secondHigh);
  std::size_t i = from;
  for (; i + 64 <= to; i += 64) {
    const std::uint64_t none = noneAvx2(data + i, firstLow, firstHigh, secondLow, secondHigh) |
                               std::uint64_t{noneAvx2(data + i + 32, firstLow, firstHigh, secondLow, secondHigh)} << 32;
    // A round where all 64 offsets fail adds nothing. Otherwise the mask is inverted to give the
    // passing offsets.
    if (none != ~std::uint64_t{0}) appendBits(~none, i, offsets);
  }
  // The remaining fewer than 64 offsets are tested one by one.
  collectBytewise(t, data, i, to, offsets);
}

bool hasAvx2() {
  // The CPU is queried once, and the answer is kept for later calls.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#elif defined(__wasm_simd128__)

void collectWasmSimd(const PairFilter::Tables& t, const std::uint8_t* data, std::size_t from, std::size_t to,
                     std::vector<std::size_t>& offsets) {
  const v128_t firstLow = wasm_v128_load(t.firstLow.data()), firstHigh = wasm_v128_load(t.firstHigh.data());
  const v128_t secondLow = wasm_v128_load(t.secondLow.data()), secondHigh = wasm_v128_load(t.secondHigh.data());
  const v128_t halfMask = wasm_u8x16_splat(0x0F);
  // The high halves by a 16-bit shift whose bits from the neighbouring byte
  // the mask drops: V8 makes a byte shift five instructions, this two.
  const auto buckets = [&](v128_t bytes, v128_t low, v128_t high) {
    return wasm_v128_and(wasm_i8x16_swizzle(low, wasm_v128_and(bytes, halfMask)),
                         wasm_i8x16_swizzle(high, wasm_v128_and(wasm_u16x8_shr(bytes, 4), halfMask)));
  };
  const auto shared = [&](const std::uint8_t* at) {
    return wasm_v128_and(buckets(wasm_v128_load(at), firstLow, firstHigh),
                         buckets(wasm_v128_load(at + 1), secondLow, secondHigh));
  };
  std::size_t i = from;
  // 32 offsets per round. The upper load starts at i + 17 and reads up to index i + 32, which is
  // at most `to`.
  for (; i + 32 <= to; i += 32) {
    const v128_t low = shared(data + i);
    const v128_t high = shared(data + i + 16);
    // Rounds where no offset passes are skipped without building masks.
    if (!wasm_v128_any_true(wasm_v128_or(low, high))) continue;
    const std::uint32_t zeroLow = wasm_i8x16_bitmask(wasm_i8x16_eq(low, wasm_i64x2_const(0, 0)));
    const std::uint32_t zeroHigh = wasm_i8x16_bitmask(wasm_i8x16_eq(high, wasm_i64x2_const(0, 0)));
    // The two 16-bit zero masks form one 32-bit mask; inverting it marks the passing offsets.
    appendBits(~(zeroLow | zeroHigh << 16), i, offsets);
  }
  collectBytewise(t, data, i, to, offsets);
}

#endif

}  // namespace

// Buckets are assigned by the rank of each distinct first byte, modulo 8. With first bytes 'A',
// 'M' and 'S' the ranks are 0, 1 and 2, and a ninth distinct first byte would share bucket 0 with
// the first.
PairFilter::PairFilter(const std::vector<Pair>& pairs) {
  std::vector<std::uint8_t> firsts;
  for (const auto& [first, second] : pairs) firsts.push_back(first);
  std::sort(firsts.begin(), firsts.end());
  firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
  for (const auto& [first, second] : pairs) {
    // Pairs with the same first byte share a bucket; the first bytes take
    // the buckets in turn.
    const auto rank = static_cast<unsigned>(std::lower_bound(firsts.begin(), firsts.end(), first) - firsts.begin());
    const auto bit = static_cast<std::uint8_t>(1u << (rank % kBuckets));
    tables_.firstLow[first & 15] |= bit;
    tables_.firstHigh[first >> 4] |= bit;
    tables_.secondLow[second & 15] |= bit;
    tables_.secondHigh[second >> 4] |= bit;
  }
}

void PairFilter::collect(ByteView content, std::size_t from, std::size_t to, std::vector<std::size_t>& offsets) const {
  // Each offset reads the byte after it, so the last usable start is size − 1. Empty content gives
  // 0 and returns at once.
  to = std::min(to, content.size() == 0 ? 0 : content.size() - 1);
  if (from >= to) return;
#if defined(VEXMOOR_PAIR_FILTER_AVX2)
  if (hasAvx2()) {
    collectAvx2(tables_, content.data(), from, to, offsets);
  } else {
    collectBytewise(tables_, content.data(), from, to, offsets);
  }
#elif defined(__wasm_simd128__)
  collectWasmSimd(tables_, content.data(), from, to, offsets);
#else
  collectBytewise(tables_, content.data(), from, to, offsets);
#endif
}

}  // namespace vexmoor::markers
