/*
 * Builds the SourceRecord that describes where scanned files came from: a picked folder, a disk
 * image or the mock disk.
 */
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

SourceRecord describeFolderSource(std::span<const PickedFile> files) {
  SourceRecord source{SourceKind::folder, "Selected folder", files.size(), 0,
                      "Copied disk folder selected through the local file picker."};
  if (!files.empty()) {
    const std::string& path = files.front().relativePath;
    // The label becomes the first path component of the first file, so Disk/A.T01 gives Disk; an
    // empty relative path keeps the default label.
    const std::string folder = path.substr(0, path.find('/'));
    if (!folder.empty()) source.label = folder;
  }
  // byteSize starts at 0 in the initializer above, so it can be dereferenced and summed; the mock
  // source has no byte size.
  for (const PickedFile& file : files) *source.byteSize += file.size;
  return source;
}

SourceRecord describeImageSource(const PickedFile& file) {
  return {SourceKind::image, file.name, 1, file.size, std::string(kImageSourceNote)};
}

SourceRecord describeMockSource() {
  return {SourceKind::mock, "Mock SY disk folder", mockDiskTable().size(), std::nullopt,
          "Synthetic files for scanner testing; no proprietary Yamaha data included."};
}

}  // namespace vexmoor
