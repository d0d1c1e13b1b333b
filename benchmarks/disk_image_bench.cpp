#include <benchmark/benchmark.h>

#include <random>

#include "support/fat_image_maker.hpp"
#include "support/hfe_encoder.hpp"
#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/disk_image/disk_image.hpp"
#include "vexmoor/intake/image_source.hpp"

// A full 1.44 MB floppy (made by mtools) read as an image, against the
// plain intake of the same files from a folder and the container scan of
// the same number of bytes.
namespace {

using vexmoor::Bytes;
using vexmoor::testing::ImageFile;

struct Disk {
  std::vector<ImageFile> files;
  Bytes image;
  Bytes hfe;
};

// Eight All Data containers, a song and a voice bank filling the disk.
const Disk& fullDisk() {
  static const Disk disk = [] {
    Disk made;
    std::mt19937 random(77);
    auto file = [&](const std::string& path, const std::string& head, std::size_t size) {
      Bytes bytes(size);
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
      std::copy(head.begin(), head.end(), bytes.begin());
      made.files.push_back({path, bytes});
    };
    for (int i = 1; i <= 8; ++i) file("ALL/DISK_" + std::to_string(i) + ".T0" + std::to_string(i), "SY1 ALL", 160000);
    file("SONG_ALL.K01", "KSEQ", 60000);
    file("Voice bank.J01", "SY1 SYNALL", 70000);
    const vexmoor::testing::TempFolder work("vexmoor-bench-image");
    made.image = vexmoor::testing::makeFatImage(work, "1440", made.files);
    vexmoor::testing::HfeLayout layout;
    layout.sectorsPerTrack = 18;
    layout.bitRateKbps = 500;
    made.hfe = vexmoor::testing::encodeHfe(made.image, layout);
    return made;
  }();
  return disk;
}

void readAllFiles(benchmark::State& state, const Bytes& bytes) {
  for (auto _ : state) {
    const auto image = vexmoor::readDiskImage(bytes);
    std::size_t total = 0;
    for (const auto& file : image->volume.files) {
      total += vexmoor::readVolumeFile(vexmoor::sectorBytes(*image, bytes), image->volume, file).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ImageReadAllFiles(benchmark::State& state) { readAllFiles(state, fullDisk().image); }
void BM_HfeReadAllFiles(benchmark::State& state) { readAllFiles(state, fullDisk().hfe); }

void scanImage(benchmark::State& state, const Bytes& bytes) {
  const vexmoor::PickedFile picked{"DISK.IMG", bytes.size(), 0, ""};
  for (auto _ : state) {
    benchmark::DoNotOptimize(vexmoor::scanImageSource(picked, bytes, vexmoor::DigestService::available));
  }
}

// Intake of the image: the volume read and every file detected, analysed
// and digested.
void BM_ImageScanSource(benchmark::State& state) { scanImage(state, fullDisk().image); }
void BM_HfeScanSource(benchmark::State& state) { scanImage(state, fullDisk().hfe); }

// The same files from a folder: their bytes already read, as a picker gives them.
void BM_FolderScanSameFiles(benchmark::State& state) {
  const Disk& disk = fullDisk();
  for (auto _ : state) {
    for (const ImageFile& file : disk.files) {
      const vexmoor::PickedFile picked{file.path, file.content.size(), 0, "DISK/" + file.path};
      benchmark::DoNotOptimize(vexmoor::readScannedFile(picked, file.content, vexmoor::DigestService::available));
    }
  }
}

// The plain container scan over the image's bytes.
void BM_ContainerScanSameBytes(benchmark::State& state) {
  const Bytes& image = fullDisk().image;
  for (auto _ : state) benchmark::DoNotOptimize(vexmoor::analyzeContainer("DISK.T01", image));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

BENCHMARK(BM_ImageReadAllFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HfeReadAllFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageScanSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HfeScanSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderScanSameFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerScanSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
