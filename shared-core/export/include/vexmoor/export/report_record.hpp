#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/export/full_export_summary.hpp"
#include "vexmoor/export/midi_decode_summary.hpp"
#include "vexmoor/export/package_paths.hpp"
#include "vexmoor/export/song_decode_summary.hpp"
#include "vexmoor/export/sysex_summary.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// How far a package's copy of the source files got; running is the window's
// word while its backup is under way.
enum class FileBackupStatus : std::uint8_t { completed, completedWithErrors, notStarted, running };
inline constexpr std::string_view kFileBackupStatusNames[] = {"completed", "completed-with-errors", "not-started",
                                                              "running"};
constexpr std::span<const std::string_view> enumNames(FileBackupStatus) { return kFileBackupStatusNames; }

// Whether a package holds a raw image of its source.
enum class RawImageStatus : std::uint8_t { available, notAvailable, permissionRequired, failed, created };
inline constexpr std::string_view kRawImageStatusNames[] = {"available", "not-available", "permission-required",
                                                            "failed", "created"};
constexpr std::span<const std::string_view> enumNames(RawImageStatus) { return kRawImageStatusNames; }

struct FileBackupRecord {
  FileBackupStatus status = FileBackupStatus::notStarted;
  std::size_t copiedFiles = 0;
  std::size_t failedFiles = 0;
};

struct RawImageRecord {
  RawImageStatus status = RawImageStatus::notAvailable;
  std::optional<std::string> filename;
  std::optional<std::string> reason;
};

struct ExportsRecord {
  std::size_t midiFiles = 0;
  std::size_t sysexFiles = 0;
  std::size_t rawFiles = 0;
};

struct KseqRecord {
  std::size_t attempted = 0;
  std::size_t converted = 0;
  std::size_t preservedRaw = 0;
  std::vector<std::string> failures;
};

// What a package action did, as the report shows it. Every field is
// optional; `packagePathChanges` lists the outputs that had to take another
// name because an earlier output of the package already had theirs.
struct BackupRecord {
  std::optional<std::string> backupFolderName;
  std::optional<FileBackupRecord> fileBackup;
  std::optional<RawImageRecord> rawImage;
  std::optional<ExportsRecord> exports;
  std::optional<SysexReportRecord> sysexExport;
  std::optional<FullExportSummary> fullExport;
  std::optional<KseqRecord> kseq;
  std::optional<MidiDecodeSummary> midiDecode;
  std::optional<SongDecodeSummary> songDecode;
  std::vector<PackagePathChange> packagePathChanges;
};

// Everything a report says about a source and, after a package action,
// about its package.
struct ReportRecord {
  std::string app = "Vexmoor";
  std::string generatedAt;            // ISO 8601 UTC with milliseconds
  std::optional<SourceRecord> source;  // none before a source is loaded
  std::vector<ScannedFile> files;
  std::vector<std::string> warnings;
  std::optional<BackupRecord> backup;
};

// The report record; the caller supplies the time it is built at.
ReportRecord buildReport(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                         std::vector<std::string> warnings, std::optional<BackupRecord> backup,
                         std::string generatedAt);

template <class V, FieldsOf<FileBackupRecord> R>
void fields(V& v, R& r) {
  v.field("status", r.status);
  v.field("copiedFiles", r.copiedFiles);
  v.field("failedFiles", r.failedFiles);
}

template <class V, FieldsOf<RawImageRecord> R>
void fields(V& v, R& r) {
  v.field("status", r.status);
  v.field("filename", r.filename);
  v.field("reason", r.reason);
}

template <class V, FieldsOf<ExportsRecord> R>
void fields(V& v, R& r) {
  v.field("midiFiles", r.midiFiles);
  v.field("sysexFiles", r.sysexFiles);
  v.field("rawFiles", r.rawFiles);
}

template <class V, FieldsOf<KseqRecord> R>
void fields(V& v, R& r) {
  v.field("attempted", r.attempted);
  v.field("converted", r.converted);
  v.field("preservedRaw", r.preservedRaw);
  v.field("failures", r.failures);
}

template <class V, FieldsOf<BackupRecord> R>
void fields(V& v, R& r) {
  v.field("backupFolderName", r.backupFolderName);
  v.field("fileBackup", r.fileBackup);
  v.field("rawImage", r.rawImage);
  v.field("exports", r.exports);
  v.field("sysexExport", r.sysexExport);
  v.field("fullExport", r.fullExport);
  v.field("kseq", r.kseq);
  v.field("midiDecode", r.midiDecode);
  v.field("songDecode", r.songDecode);
  v.omitEmpty("packagePathChanges", r.packagePathChanges);
}

template <class V, FieldsOf<ReportRecord> R>
void fields(V& v, R& r) {
  v.field("app", r.app);
  v.field("generatedAt", r.generatedAt);
  v.nullable("source", r.source);
  v.field("files", r.files);
  v.field("warnings", r.warnings);
  v.field("backup", r.backup);
}

// "disk_report.json": the record with 2-space indentation, no final line feed.
std::string reportJson(const ReportRecord& record);

}  // namespace vexmoor
