#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/intake/scanned_file.hpp"

// An image source read down to the files of its FAT12 volume.
namespace vexmoor {

struct ImageSourceScan {
  SourceRecord source;
  // The image's own record first, then the volume's files in volume order,
  // each under imageFolderName(image name).
  std::vector<ScannedFile> files;
};

template <class V, FieldsOf<ImageSourceScan> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("files", r.files);
}

// The folder the image's files are listed under: "DISK.IMG_files".
std::string imageFolderName(std::string_view imageName);

// The SourceRecord and the records of an image file and every file of its
// volume. An image holding no FAT12 volume gives what a raw image always
// gave: describeImageSource and its one record. `digest` applies to the
// volume's files; the image's own digest is the front end's to add.
ImageSourceScan scanImageSource(const PickedFile& image, ByteView bytes, DigestService digest);

// The bytes of one of the image's files, read from the image as the scan
// read them; nothing when the record is no file of this image (or the
// image no longer holds it as it was scanned).
std::optional<Bytes> imageEntryBytes(ByteView imageBytes, const ScannedFile& file);

}  // namespace vexmoor
