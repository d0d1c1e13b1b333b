#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/reply.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// Reading a source. A picked file is {"name", "size", "lastModified",
// "relativePath"} as a picker delivers it (lastModified in ms since 1970
// UTC, relativePath "" for a lone file). The front end reads the bytes;
// only it can also order the records, since only it has the locale's
// collator.
namespace vexmoor::app {

// The SourceRecord of a picked folder (a list of picked files), of one
// picked image file, or of the mock disk.
Reply describeFolderSource(std::string_view pickedFilesJson);
Reply describeImageSource(std::string_view pickedFileJson);
std::string describeMockSource();

// The indices, in picking order, of the picked files a scan reads: ignored
// paths dropped and, unless recursive, everything below the top level.
Reply filesToScan(std::string_view pickedFilesJson, bool recursive);

// One ScannedFile from a picked file and its whole content. `sha256` is the
// content's digest as 64 lower-case hexadecimal digits, or "" when the front
// end has no digest service.
Reply scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256);

// A picked image file read down to the files of its FAT12 volume (a raw
// sector image or an HFE flux image): {"source": SourceRecord, "files":
// [ScannedFile]}, the image's own record first, then each file of the
// volume with a path under "{image name}_files/" and an "imageEntry"
// naming where it lies and any damage met. An image without a FAT12
// volume answers describeImageSource and scanFile's one record. Files read
// from the volume are digested when `sha256` (the image's) is given.
Reply scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256);

// SHA-256 of the bytes, for front ends without a digest service of their own.
std::string sha256Hex(ByteSpan content);

// A calendar date and time of day in the front end's local time.
struct LocalDateTime {
  int year = 0;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// When the mock disk's first file was saved, in local time. Only the front
// end knows local time: it turns this into ms since 1970 UTC for
// mockDiskFiles.
LocalDateTime mockDiskFirstFileDate();

// The mock disk's seven ScannedFile records in disk order; file {i} is dated
// firstFileTime + i minutes.
std::string mockDiskFiles(std::int64_t firstFileTime);

// The bytes a package action copies for a mock file (a ScannedFile record).
struct BytesReply {
  bool ok = true;
  std::vector<std::uint8_t> bytes;
  std::string error;
};
BytesReply mockEntryBytes(std::string_view scannedFileJson);

// The bytes a package action copies for a file read out of an image (a
// ScannedFile record with an "imageEntry"), read again from the image
// file's whole content. Fails when the record is no file of this image.
BytesReply imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson);
Result<std::vector<std::uint8_t>> imageEntryBytes(ByteSpan imageContent, const ScannedFile& file);

}  // namespace vexmoor::app
