#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/byte_span.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/intake/image_source.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// Reading a source. The front end lists the picked files (PickedFile: name,
// size, lastModified in ms since 1970 UTC, relativePath "" for a lone
// file) and reads their bytes; only it can also order the records, since
// only it has the locale's collator.
namespace vexmoor::app {

// The SourceRecord of a picked folder, of one picked image file, or of the
// mock disk.
using vexmoor::describeFolderSource;
using vexmoor::describeImageSource;
using vexmoor::describeMockSource;

// The indices, in picking order, of the picked files a scan reads: ignored
// paths dropped and, unless recursive, everything below the top level.
using vexmoor::filesToScan;

// The path a picked file is known by, and that its record carries: its
// relative path, else its name.
using vexmoor::pathOf;

// One ScannedFile from a picked file and its whole content. `sha256` is the
// content's digest as 64 lower-case hexadecimal digits, or "" when the front
// end has no digest service; anything else fails.
Result<ScannedFile> scanFile(const PickedFile& file, ByteSpan content, std::string_view sha256);

// A picked image file read down to the files of its FAT12 volume (a raw
// sector image or an HFE flux image): the image's own record first, then
// each file of the volume with a path under "{image name}_files/" and an
// imageEntry naming where it lies and any damage met. An image without a
// FAT12 volume answers describeImageSource and scanFile's one record. Files
// read from the volume are digested when `sha256` (the image's) is given.
Result<ImageSourceScan> scanImage(const PickedFile& file, ByteSpan content, std::string_view sha256);

// SHA-256 of the bytes, for front ends without a digest service of their own.
std::string sha256Hex(ByteSpan content);

// When the mock disk's first file was saved, in local time. Only the front
// end knows local time: it turns this into ms since 1970 UTC for
// mockDiskFiles.
using vexmoor::LocalDateTime;
using vexmoor::mockDiskFirstFileDate;

// The mock disk's seven ScannedFile records in disk order; file {i} is dated
// firstFileTime + i minutes.
using vexmoor::mockDiskFiles;

// The bytes a package action copies for a mock file.
using vexmoor::mockEntryBytes;

// The bytes a package action copies for a file read out of an image, read
// again from the image file's whole content. Fails when the record is no
// file of this image.
Result<Bytes> imageEntryBytes(ByteSpan imageContent, const ScannedFile& file);

}  // namespace vexmoor::app
