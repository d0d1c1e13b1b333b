#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vexmoor/disk_image/disk_image.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"
#include "vexmoor/intake/image_source.hpp"

// The disk image readers on arbitrary bytes. The first byte picks how the
// rest is framed, so the fuzzer reaches past the checks at the door:
//   0: the bytes as an image file (sector image or HFE), through intake;
//   1: the bytes as the start of a 720 KB sector image, padded with zeros;
//   2: the bytes as the track data of an HFE file with a sound header.
namespace {

using vexmoor::Bytes;
using vexmoor::ByteView;

void readEveryFile(ByteView bytes) {
  const auto image = vexmoor::readDiskImage(bytes);
  if (!image) return;
  for (const vexmoor::VolumeFile& file : image->volume.files) {
    (void)vexmoor::readVolumeFile(vexmoor::sectorBytes(*image, bytes), image->volume, file);
  }
}

Bytes hfeFile(ByteView tracks) {
  Bytes file(1024, 0xFF);
  const char signature[] = "HXCPICFE";
  std::copy(signature, signature + 8, file.begin());
  file[8] = 0;
  file[9] = 2;   // two cylinders
  file[10] = 2;  // two sides
  file[18] = 1, file[19] = 0;
  const std::size_t half = (tracks.size() / 2 + 511) / 512;
  for (std::size_t c = 0; c < 2; ++c) {
    const std::size_t offset = 2 + c * half;
    file[512 + c * 4] = static_cast<std::uint8_t>(offset);
    file[512 + c * 4 + 1] = static_cast<std::uint8_t>(offset >> 8);
    file[512 + c * 4 + 2] = static_cast<std::uint8_t>(half * 512);
    file[512 + c * 4 + 3] = static_cast<std::uint8_t>((half * 512) >> 8);
  }
  file.insert(file.end(), tracks.begin(), tracks.end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ByteView rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const vexmoor::PickedFile picked{"FUZZ.IMG", rest.size(), 0, ""};
      const auto scan = vexmoor::scanImageSource(picked, rest, vexmoor::DigestService::unavailable);
      for (const vexmoor::ScannedFile& file : scan.files) (void)vexmoor::imageEntryBytes(rest, file);
      break;
    }
    case 1: {
      // One image kept across runs: a fresh 720 KB block each run costs
      // more in page faults than everything the readers do with it.
      static Bytes image(737280, 0);
      static std::size_t written = 0;
      if (image.size() < rest.size()) image.resize(rest.size(), 0);
      std::fill(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(written), 0);
      std::copy(rest.begin(), rest.end(), image.begin());
      written = rest.size();
      readEveryFile(ByteView(image.data(), std::max<std::size_t>(rest.size(), 737280)));
      break;
    }
    default:
      readEveryFile(hfeFile(rest));
      break;
  }
  return 0;
}
