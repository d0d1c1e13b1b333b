#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/image_entry.hpp"
#include "vexmoor/intake/song_facts.hpp"

namespace vexmoor {

// One file as a picker delivers it, without its content (the front end
// reads the bytes; see readScannedFile).
struct PickedFile {
  std::string name;
  std::uint64_t size = 0;
  std::int64_t lastModified = 0;  // ms since 1970-01-01 UTC; 0 when unknown
  std::string relativePath;       // "MYDISK/SONGS/A.K01"; empty for a lone file
};

enum class SourceKind : std::uint8_t { folder, image, mock };
inline constexpr std::string_view kSourceKindNames[] = {"folder", "image", "mock"};
constexpr std::span<const std::string_view> enumNames(SourceKind) { return kSourceKindNames; }

// What the user picked: a folder, an image file or the mock disk.
struct SourceRecord {
  SourceKind kind = SourceKind::folder;
  std::string label;
  std::uint64_t fileCount = 0;
  std::optional<std::uint64_t> byteSize;  // absent for the mock disk
  std::string note;
};

// One source file after intake. Holds no content.
struct ScannedFile {
  std::string id;
  std::string name;
  std::string path;
  std::string extension;
  std::uint64_t size = 0;
  std::optional<std::string> modified;  // ISO 8601 UTC; absent when the time is unknown
  std::string signature;
  Detection detection;
  std::string hexPreview;
  std::optional<std::string> sha256;
  std::optional<ContainerAnalysis> containerAnalysis;  // exactly for "all-data" files
  std::optional<SongFacts> song;  // a one-song, sequencer-all or All Data file whose song block validated
  std::optional<ImageEntry> imageEntry;  // a file read out of the picked disk image
};

struct ScanOptions {
  bool recursive = true;
};

// Whether the front end can digest file contents with SHA-256.
enum class DigestService { unavailable, available };

// One synthetic file of the built-in mock disk.
struct MockDiskFile {
  std::string name;
  Bytes content;                   // the few bytes the file really holds
  std::uint64_t declaredSize = 0;  // the size the disk claims for it
};

template <class V, FieldsOf<PickedFile> R>
void fields(V& v, R& r) {
  v.field("name", r.name);
  v.field("size", r.size);
  v.field("lastModified", r.lastModified);
  // A lone file picked without a folder may come without one.
  v.orDefault("relativePath", r.relativePath);
}

template <class V, FieldsOf<SourceRecord> R>
void fields(V& v, R& r) {
  v.field("kind", r.kind);
  v.field("label", r.label);
  v.field("fileCount", r.fileCount);
  v.field("byteSize", r.byteSize);
  v.field("note", r.note);
}

template <class V, FieldsOf<ScannedFile> R>
void fields(V& v, R& r) {
  v.field("id", r.id);
  v.field("name", r.name);
  v.field("path", r.path);
  v.field("extension", r.extension);
  v.field("size", r.size);
  v.field("modified", r.modified);
  v.field("signature", r.signature);
  v.field("detection", r.detection);
  v.field("hexPreview", r.hexPreview);
  v.field("sha256", r.sha256);
  v.field("containerAnalysis", r.containerAnalysis);
  v.field("song", r.song);
  v.field("imageEntry", r.imageEntry);
}

// The path a picked file is known by: its relative path, else its name.
std::string pathOf(const PickedFile& file);

// An image source is read as one raw file; an export, which copies no
// original, says so in its own words.
inline constexpr std::string_view kImageSourceNote =
    "Disk image filesystem parsing is not implemented yet; file is preserved as a raw source.";

SourceRecord describeFolderSource(std::span<const PickedFile> files);
SourceRecord describeImageSource(const PickedFile& file);
SourceRecord describeMockSource();

// Indices (in picking order) of the files a scan reads: ignored paths are
// dropped and, unless recursive, everything below the top level. The front
// end reads those files with readScannedFile and sorts the records by path
// with its locale-aware comparison.
std::vector<std::size_t> filesToScan(std::span<const PickedFile> files, const ScanOptions& options);

// One ScannedFile from a picked file and its whole content: detection,
// signature, preview, the digest when the front end has one, the
// container analysis for All Data files and the song of a song file.
ScannedFile readScannedFile(const PickedFile& file, ByteView content, DigestService digest);

// Whether the file was read out of a disk image with damage (the recovered
// mark is not damage of its own).
bool isDamagedImageFile(const ScannedFile& file);
// Whether the file was recovered from a deleted entry of a disk image.
bool isRecoveredImageFile(const ScannedFile& file);

std::string signatureOf(ByteView header);
std::string extensionOf(std::string_view name);
std::string hexPreviewOf(ByteView bytes, std::size_t count);
bool isIgnoredPath(std::string_view path);
bool isTopLevelPath(std::string_view path);

// The seven mock files, in disk order.
std::span<const MockDiskFile> mockDiskTable();

// A calendar date and time of day with no time zone.
struct LocalDateTime {
  int year = 0;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
};

template <class V, FieldsOf<LocalDateTime> R>
void fields(V& v, R& r) {
  v.field("year", r.year);
  v.field("month", r.month);
  v.field("day", r.day);
  v.field("hour", r.hour);
  v.field("minute", r.minute);
}

// When the mock disk's first file was saved, in the front end's local time:
// 2026-05-17 00:30. Local time is the front end's to know, so it turns this
// into the moment mockDiskFiles takes.
LocalDateTime mockDiskFirstFileDate();

// The seven mock ScannedFile records, in disk order, without digests.
// File {index} is dated firstFileTime + {index} minutes, where firstFileTime
// is mockDiskFirstFileDate() in ms since 1970 UTC.
std::vector<ScannedFile> mockDiskFiles(std::int64_t firstFileTime);

// The bytes a package action copies for a mock file: the UTF-8 text
// "Synthetic mock content for {name}", a line feed, then its hex preview.
Bytes mockEntryBytes(const ScannedFile& file);

}  // namespace vexmoor
