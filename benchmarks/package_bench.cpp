#include <benchmark/benchmark.h>

#include <filesystem>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/export/host_write_arguments.hpp"
#include "vexmoor/intake/scanned_file.hpp"
#include "vexmoor/native/native_package_driver.hpp"
#include "vexmoor/native/package_files.hpp"

// Package writing through the native driver: a floppy's worth of small files
// held in memory, and a 100 MB folder streamed from disk, against a plain
// copy of the same bytes. Also the cost of the host's byte-list arguments.
namespace {

namespace fs = std::filesystem;
using namespace vexmoor;

Bytes pattern(std::size_t size, std::size_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 2654435761u + seed) >> 13);
  return bytes;
}

struct BenchSource {
  std::string request;  // JSON
  std::size_t files = 0;
  native::NativeSource source;
  std::size_t bytes = 0;
};

// `count` files of `size` bytes; on disk below `folder` when given, else in memory.
BenchSource makeSource(std::size_t count, std::size_t size, const std::optional<fs::path>& folder) {
  BenchSource made;
  Json files = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = "FILE" + std::to_string(i) + ".T01";
    const Bytes content = pattern(size, i);
    PickedFile picked{name, content.size(), 0, "DISK/" + name};
    files.push_back(toJson(readScannedFile(picked, content, DigestService::unavailable)));
    if (folder) {
      const fs::path path = *folder / name;
      native::writeBinaryFile(path, content);
      made.source.entries.emplace_back(path);
    } else {
      made.source.entries.emplace_back(content);
    }
    made.bytes += size;
  }
  made.files = count;
  made.request = Json{{"action", "backup"}, {"source", nullptr}, {"files", files},
                      {"sessionLog", Json::array()}, {"now", 1779000005000}}
                     .dump();
  return made;
}

fs::path benchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("vexmoor_package_bench_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void runBackups(benchmark::State& state, const BenchSource& made, const fs::path& out) {
  for (auto _ : state) {
    const auto answer = native::runPackageActionInNewPackage(out.string(), made.request, made.source);
    if (!answer) state.SkipWithError(answer.error.c_str());
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * made.bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * made.files));
}

// A 1.44 MB disk: 64 files of 22.5 KB, held in memory as the page holds them.
void BM_BackupFloppy64Files(benchmark::State& state) {
  const fs::path root = benchFolder("floppy");
  const BenchSource made = makeSource(64, 1474560 / 64, std::nullopt);
  runBackups(state, made, root / "out");
  fs::remove_all(root);
}
BENCHMARK(BM_BackupFloppy64Files)->Unit(benchmark::kMillisecond);

// A 100 MB folder: 100 files of 1 MiB streamed from disk.
void BM_BackupFolder100MB(benchmark::State& state) {
  const fs::path root = benchFolder("folder");
  const BenchSource made = makeSource(100, 1 << 20, root / "src");
  runBackups(state, made, root / "out");
  fs::remove_all(root);
}
BENCHMARK(BM_BackupFolder100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 100 files copied directly, without package steps or reports.
void BM_PlainCopy100MB(benchmark::State& state) {
  const fs::path root = benchFolder("plain");
  const BenchSource made = makeSource(100, 1 << 20, root / "src");
  for (auto _ : state) {
    for (std::size_t i = 0; i < made.source.entries.size(); ++i) {
      const auto& path = std::get<fs::path>(made.source.entries[i]);
      native::copyFileBytes(path, root / "out" / path.filename());
    }
    state.PauseTiming();
    fs::remove_all(root / "out");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * made.bytes));
  fs::remove_all(root);
}
BENCHMARK(BM_PlainCopy100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// write_binary_file's JSON arguments for n bytes: linear in n.
void BM_HostWriteBinaryArguments(benchmark::State& state) {
  const Bytes bytes = pattern(static_cast<std::size_t>(state.range(0)), 7);
  for (auto _ : state) benchmark::DoNotOptimize(hostWriteBinaryArguments("C:/out/pkg/original_files/A.T01", bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HostWriteBinaryArguments)->RangeMultiplier(8)->Range(1 << 12, 1 << 24)->Complexity(benchmark::oN);

}  // namespace
