#include <benchmark/benchmark.h>

#include <algorithm>

#include "support/song_block_builder.hpp"
#include "vexmoor/song/song_block.hpp"
#include "vexmoor/sequence/song_midi.hpp"

namespace {

using namespace vexmoor::testing::songbytes;

// A sequencer-all file of about `size` bytes: 15 linear tracks of notes,
// deltas, controllers and bends, and a pattern track chained with repeats.
vexmoor::Bytes sequencerAllOfSize(std::size_t size) {
  const std::size_t perTrack = (size - 0x400 - 0xC00 - 64) / 15;
  vexmoor::testing::SongBlockBuilder builder;
  builder.name("BENCH").tempo(120).flag({16});
  for (int track = 1; track <= 15; ++track) {
    vexmoor::Bytes body;
    for (int i = 0; body.size() + 16 < perTrack; ++i) {
      const vexmoor::Bytes step =
          join({shortNote(6, 36 + (i + track) % 48, 64 + i % 60), shortDelta(12), longNote(40, 48 + i % 24, 90),
                control(1, i % 128), delta(48 + i % 32), pitchBend(8192 + (i % 64))});
      body.insert(body.end(), step.begin(), step.end());
    }
    builder.track(track, body);
  }
  builder.pattern(1, 0x1C, 1, join({shortNote(10, 36, 100), delta(96), shortNote(10, 38, 100)}));
  builder.pattern(2, 0x14, 1, join({shortNote(10, 42, 90), delta(48), shortNote(10, 42, 70)}));
  builder.chain({0x80, 0x01, 0x02, 0x87, 0x01});
  return vexmoor::testing::sequencerAllFile(builder.build());
}

void decodeSongBlock(benchmark::State& state) {
  const vexmoor::Bytes file = sequencerAllOfSize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    vexmoor::SongBlockResult song = vexmoor::decodeSongBlock(file);
    benchmark::DoNotOptimize(song);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void decodeSongBlockToMidi(benchmark::State& state) {
  const vexmoor::Bytes file = sequencerAllOfSize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    vexmoor::MidiBytesResult midi = vexmoor::writeSongMidi(vexmoor::decodeSongBlock(file));
    benchmark::DoNotOptimize(midi);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// A file without the song block's marker (the marker's last letter
// changed), as most files other than songs are: the search reads it whole.
void decodeSongBlockWithoutMarker(benchmark::State& state) {
  vexmoor::Bytes file = sequencerAllOfSize(static_cast<std::size_t>(state.range(0)));
  for (std::size_t p = 0; p + 8 <= file.size(); ++p) {
    if (std::equal(file.begin() + static_cast<std::ptrdiff_t>(p), file.begin() + static_cast<std::ptrdiff_t>(p + 8),
                   "COM-KSEQ")) {
      file[p + 7] = 'X';
    }
  }
  for (auto _ : state) {
    vexmoor::SongBlockResult song = vexmoor::decodeSongBlock(file);
    benchmark::DoNotOptimize(song);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// From 16 KiB to 4 MiB: the time per byte levels off once the events no
// longer fit the caches.
BENCHMARK(decodeSongBlock)->RangeMultiplier(4)->Range(16 * 1024, 4 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeSongBlockWithoutMarker)->Arg(64 * 1024)->Arg(4 * 1024 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(decodeSongBlockToMidi)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
