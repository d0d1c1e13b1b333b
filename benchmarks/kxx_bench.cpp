#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "vexmoor/sequence/kxx_export.hpp"

namespace {

// Random bytes from a fixed seed with a valid event stream planted at 4 KiB:
// notes on tracks 1 and 3, as a real Kxx file would hold somewhere inside.
vexmoor::Bytes plantedKxxFile(std::size_t size) {
  std::mt19937 random(20240517);
  vexmoor::Bytes file(size);
  for (std::uint8_t& b : file) b = static_cast<std::uint8_t>(random() & 0xFF);
  vexmoor::Bytes stream;
  for (const std::uint8_t track : {0x00, 0x02}) {
    stream.insert(stream.end(), {0xF0, track});
    for (int i = 0; i < 64; ++i) stream.insert(stream.end(), {0xC4, static_cast<std::uint8_t>(48 + i % 24), 0x64, 0x84});
    stream.push_back(0xF2);
  }
  std::copy(stream.begin(), stream.end(), file.begin() + 4096);
  return file;
}

void exportKxx(benchmark::State& state) {
  const vexmoor::Bytes file = plantedKxxFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    vexmoor::KxxExportResult result = vexmoor::exportKxxToMidi(file, "SONG.K01");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(exportKxx)->Arg(40 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
