/*
 * Times container analysis and two marker searches over synthetic buffers the size of a floppy and
 * of 64 MB, with a memchr pass beside them as the reference for raw memory speed. Each benchmark
 * gets its buffer from container(), which builds it once per size and caches it, so building stays
 * outside the timed loops. All four report bytes processed as iterations times buffer size, so
 * their throughputs compare directly.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>

#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/containers/container_search.hpp"

namespace {

// 2880 sectors of 512 bytes.
constexpr std::size_t kFloppy = 1474560;       // 1.44 MB
// 64 × 1,048,576 = 67,108,864 bytes.
constexpr std::size_t kLarge = 64 * 1048576;  // 64 MB

// Random bytes (fixed seed) with a marker planted every 8 KB, cycling
// through the marker list, a Yamaha SysEx frame every 64 KB and one small
// Standard MIDI File near the start.
const vexmoor::Bytes& container(std::size_t size) {
  // One buffer per size for the whole process; the returned references stay valid because
  // inserting into a std::map never moves existing nodes.
  static std::map<std::size_t, vexmoor::Bytes> made;
  auto& bytes = made[size];
  // A non-empty entry was already built; the benchmarks at both sizes share it.
  if (!bytes.empty()) return bytes;
  bytes.resize(size);
  // Fixed seed, so every run times the same bytes.
  std::mt19937_64 random(0x5359373737ULL);
  // Each 64-bit word fills 8 bytes, low byte first; a tail of size % 8 bytes would stay zero, but
  // both sizes divide by 8.
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const auto word = random();
    for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  std::size_t next = 0;
  // Markers sit at 4096, 12288, 20480, … and cycle through the list in order; for kFloppy the
  // guard stops after 180 of them.
  for (std::size_t at = 4096; at + 64 < size; at += 8192) {
    const auto marker = vexmoor::kContainerMarkerStrings[next++ % vexmoor::kContainerMarkerStrings.size()];
    std::copy(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // Each frame is 32 bytes: F0 43, then 29 bytes masked to 7 bits so none looks like a status
  // byte, then F7.
  for (std::size_t at = 40000; at + 32 < size; at += 65536) {
    bytes[at] = 0xF0;
    bytes[at + 1] = 0x43;
    for (std::size_t i = at + 2; i < at + 31; ++i) bytes[i] &= 0x7F;
    bytes[at + 31] = 0xF7;
  }
  // MThd with length 6, format 0, one track, division 0x60 = 96; then an MTrk of 4 bytes holding
  // delta 0 and the end-of-track meta event FF 2F 00.
  const std::uint8_t smf[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,
                              'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
  // Written last, at offset 1000, before the first marker at 4096.
  std::copy(std::begin(smf), std::end(smf), bytes.begin() + 1000);
  return bytes;
}

void BM_AnalyzeContainer(benchmark::State& state) {
  const auto& bytes = container(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vexmoor::analyzeContainer("BENCH.T01", bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The reference for memory speed: memchr over the same bytes, counting every
// place of their rarest byte value.
void BM_MemchrRarestByte(benchmark::State& state) {
  const auto& bytes = container(static_cast<std::size_t>(state.range(0)));
  // The histogram is built outside the timed loop; only the search is measured.
  std::array<std::size_t, 256> counts{};
  for (const auto byte : bytes) ++counts[byte];
  // min_element returns the first minimum, so a tie goes to the lowest byte value.
  const auto rarest = static_cast<int>(std::min_element(counts.begin(), counts.end()) - counts.begin());
  for (auto _ : state) {
    std::size_t found = 0;
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* end = at + bytes.size();
    // Each search resumes one byte past the last hit and ends when memchr returns null.
    while (const void* hit = std::memchr(at, rarest, static_cast<std::size_t>(end - at))) {
      ++found;
      at = static_cast<const std::uint8_t*>(hit) + 1;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_FindMarkers(benchmark::State& state) {
  const auto& bytes = container(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vexmoor::findMarkers(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_FindMarkersAtEveryOffset(benchmark::State& state) {
  const auto& bytes = container(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vexmoor::findMarkersAtEveryOffset(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

// Each benchmark runs at 1,474,560 and 67,108,864 bytes, in milliseconds.
BENCHMARK(BM_AnalyzeContainer)->Arg(kFloppy)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrRarestByte)->Arg(kFloppy)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMarkers)->Arg(kFloppy)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMarkersAtEveryOffset)->Arg(kFloppy)->Arg(kLarge)->Unit(benchmark::kMillisecond);
