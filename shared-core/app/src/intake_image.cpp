/*
 * Scans a disk image picked by the front end and reads single entries back out of it. scanImage
 * checks the digest text through scanFile first, so a malformed digest fails before the image is
 * walked. imageEntryBytes expects a ScannedFile that such a scan produced.
 */
#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"

namespace vexmoor::app {

Result<ImageSourceScan> scanImage(const PickedFile& file, ByteSpan content, std::string_view sha256) {
  // The image's own record is scanFile's, its digest the front end's.
  Result<ScannedFile> own = scanFile(file, content, sha256);
  if (!own) return own.error();
  // An empty digest tells the image scan that no digest service is at hand.
  const DigestService digest = sha256.empty() ? DigestService::unavailable : DigestService::available;
  ImageSourceScan scan = scanImageSource(file, content, digest);
  // The first record's detection is kept from the image scan; everything else in that record is
  // replaced by scanFile's record.
  own->detection = std::move(scan.files.front().detection);
  scan.files.front() = std::move(*own);
  return scan;
}

Result<Bytes> imageEntryBytes(ByteSpan imageContent, const ScannedFile& file) {
  if (!file.imageEntry) return makeError(ErrorCode::invalidInput, "file: not a file read from a disk image");
  std::optional<Bytes> bytes = vexmoor::imageEntryBytes(imageContent, file);
  if (!bytes) {
    return makeError(ErrorCode::notFound,
                     "The disk image no longer holds " + file.imageEntry->volumePath + " as it was scanned.");
  }
  return std::move(*bytes);
}

}  // namespace vexmoor::app
