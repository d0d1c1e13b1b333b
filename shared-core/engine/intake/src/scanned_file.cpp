/*
 * Builds the ScannedFile record for one picked file from its bytes. Only the first 512 bytes feed
 * the signature and the hex preview. Detection, the digest, container analysis and song decoding
 * all see the whole content.
 */
#include "vexmoor/intake/scanned_file.hpp"

#include <algorithm>

#include "vexmoor/common/sha256.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/song/song_file.hpp"

namespace vexmoor {
namespace {

constexpr std::size_t kHeaderLength = 512;
constexpr std::size_t kHexPreviewLength = 64;

}  // namespace

ScannedFile readScannedFile(const PickedFile& file, ByteView content, DigestService digest) {
  const ByteView header = content.first(std::min(kHeaderLength, content.size()));
  ScannedFile scanned;
  // The id joins name, size and time, so two picks of the same unchanged file get the same id.
  scanned.id = file.name + "-" + std::to_string(file.size) + "-" + std::to_string(file.lastModified);
  scanned.name = file.name;
  scanned.path = pathOf(file);
  scanned.extension = extensionOf(file.name);
  scanned.size = file.size;
  // A zero time stamp leaves modified unset.
  if (file.lastModified != 0) scanned.modified = isoUtcText(file.lastModified);
  scanned.signature = signatureOf(header);
  scanned.detection = detectFileType(file.name, content);
  scanned.hexPreview = hexPreviewOf(header, kHexPreviewLength);
  if (digest == DigestService::available) scanned.sha256 = sha256Hex(content);
  // Container analysis runs only for files detected as all-data containers.
  if (scanned.detection.type == DetectionType::allData) {
    scanned.containerAnalysis = analyzeContainer(file.name, content);
  }
  if (const auto song = decodeSongFile(file.name, content)) scanned.song = songFactsOf(*song);
  return scanned;
}

}  // namespace vexmoor
