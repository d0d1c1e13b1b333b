#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/byte_span.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A floppy image for an instrument's drive or a floppy emulator, made from
// the loaded source's files: a sector image (.img) or an HFE flux image.
namespace vexmoor::app {

enum class ImageFormat : std::uint8_t { sector720k, sector1440k, hfe720k, hfe1440k };
inline constexpr std::string_view kImageFormatNames[] = {"720k", "1440k", "hfe-720k", "hfe-1440k"};
constexpr std::span<const std::string_view> enumNames(ImageFormat) { return kImageFormatNames; }

// One file to put on the image, as its ScannedFile names it. The directory
// keeps `modified` as it reads it back: the UTC time of day, so the same
// files make the same image on every machine.
struct ImageFileRequest {
  std::string path;  // where it comes from
  std::string name;  // its name there; the short name is made from it
  std::uint64_t size = 0;
  std::optional<std::string> modified;  // ISO 8601 UTC; absent gives 1980-01-01 00:00
};

struct ImageRequest {
  ImageFormat format = ImageFormat::sector720k;
  std::string label;  // empty for none
  std::vector<ImageFileRequest> files;
};

// Where one file went.
struct ImagePlacement {
  std::string path;
  std::string shortName;  // "SONG.T01", "MYSONG~1.T01"
  std::uint64_t size = 0;
};

// What was made, without the bytes: the mapping a front end shows.
struct ImageRecord {
  ImageFormat format = ImageFormat::sector720k;
  std::string label;  // as written on the volume; empty when none
  std::uint64_t byteSize = 0;
  std::vector<ImagePlacement> files;  // in directory order
};

struct MadeImage {
  ImageRecord record;
  std::vector<std::uint8_t> bytes;
};

template <class V, FieldsOf<ImageFileRequest> R>
void fields(V& v, R& r) {
  v.field("path", r.path);
  v.field("name", r.name);
  v.field("size", r.size);
  v.field("modified", r.modified);
}

template <class V, FieldsOf<ImageRequest> R>
void fields(V& v, R& r) {
  v.field("format", r.format);
  v.field("label", r.label);
  v.field("files", r.files);
}

template <class V, FieldsOf<ImagePlacement> R>
void fields(V& v, R& r) {
  v.field("path", r.path);
  v.field("shortName", r.shortName);
  v.field("size", r.size);
}

template <class V, FieldsOf<ImageRecord> R>
void fields(V& v, R& r) {
  v.field("format", r.format);
  v.field("label", r.label);
  v.field("byteSize", r.byteSize);
  v.field("files", r.files);
}

// The indices of the loaded files that go on an image: those an instrument
// can load (SY disk files by their extension, MIDI and SysEx files), or
// every one when `all`. An image source's own record is never among them:
// it is the disk the files came from.
std::vector<std::size_t> filesForImage(SourceKind source, std::span<const ScannedFile> files, bool all);

// The request for an image of the files at these indices, in that order;
// an index past the files fails.
Result<ImageRequest> imageRequest(ImageFormat format, std::string label, std::span<const ScannedFile> files,
                                  std::span<const std::size_t> indices);

// Why the files would not go on the image (bytes needed and the capacity,
// or too many files), or nothing: asked before their bytes are read.
std::optional<Error> imageRefusal(const ImageRequest& request);

// The image of the request's files; contents[i] belongs to files[i].
Result<MadeImage> makeImage(const ImageRequest& request, std::span<const ByteSpan> contents);

// The file name a save dialog suggests: "{label or VEXMOOR}.img" or ".hfe".
std::string imageFileName(const ImageRequest& request);

}  // namespace vexmoor::app
