#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/full_export_summary.hpp"
#include "vexmoor/export/midi_decode_summary.hpp"
#include "vexmoor/export/package_paths.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/export/song_decode_summary.hpp"
#include "vexmoor/export/sysex_summary.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// What the three package actions (backup, MIDI export, voice SysEx export)
// take and answer. The actions themselves are the steps of package_steps.hpp.
namespace vexmoor {

enum class PackageAction : std::uint8_t { backup, midi, voiceSysex };
inline constexpr std::string_view kPackageActionNames[] = {"backup", "midi", "voice-sysex"};
constexpr std::span<const std::string_view> enumNames(PackageAction) { return kPackageActionNames; }

// "file" copies the source files; "file-plus-raw" also copies a disk
// image source's own file. The exports always run in file mode.
enum class BackupMode : std::uint8_t { file, filePlusRaw };
inline constexpr std::string_view kBackupModeNames[] = {"file", "file-plus-raw"};
constexpr std::span<const std::string_view> enumNames(BackupMode) { return kBackupModeNames; }

// A scanned file of the source. Its content (a picked file, or the synthetic
// bytes of a mock file) stays with the driver, which hands it over by index.
struct SourceEntry {
  ScannedFile scanned;
  bool hasData = true;  // false when there is neither a file nor bytes
};

struct PackageActionRequest {
  PackageAction action = PackageAction::backup;
  std::string backupFolderName;
  std::vector<SourceEntry> sourceFiles;  // in source order
  // The picked disk image's own name, for a disk image source; its bytes
  // stay with the driver. Only the backup action uses it.
  std::optional<std::string> imageFileName;
  BackupMode mode = BackupMode::file;  // the exports always run in file mode
  ReportRecord report;        // the action replaces parts of its `backup`
  std::vector<std::string> sessionLog;  // the log lines when the action starts
  UnixMillis now = 0;                   // stamped into the manifest
};

// What an action hands to the finishing step.
struct ActionOutcome {
  std::size_t copiedFiles = 0;
  std::size_t failedFiles = 0;
  RawImageStatus rawImageStatus = RawImageStatus::notAvailable;
  std::optional<std::string> rawImageFilename;  // the image copy's package path, once written
  std::string rawImageFailureReason;            // empty when there is none
  std::size_t midiExported = 0;
  std::size_t sysexExported = 0;
  std::size_t rawExported = 0;
  std::size_t kseqAttempted = 0;
  std::size_t kseqConverted = 0;
  std::size_t kseqPreservedRaw = 0;
  std::vector<std::string> kseqFailures;
  MidiDecodeSummary midiDecode;
  std::optional<SongDecodeSummary> songDecode;  // MIDI export with a decoded song only
  std::vector<ExportedBankRecord> sysexFiles;
  std::size_t voiceSoundAttempted = 0;
  std::size_t voiceSoundConverted = 0;
  std::size_t unsupportedVoiceSound = 0;
  std::vector<std::string> messages;
  std::optional<std::vector<std::string>> debugFilesWritten;
  // Backup only: why the copy of an entry failed, by entry index.
  std::map<std::size_t, std::string> copyFailures;
  // Backup only: where an entry's original went when not to
  // "original_files/{path}" exactly (made safe, numbered or shortened), by entry index.
  std::map<std::size_t, std::string> movedOriginals;
  std::vector<PackagePathChange> packagePathChanges;
};

struct PackageResult {
  std::string backupFolderName;
  FileBackupStatus fileBackupStatus = FileBackupStatus::notStarted;  // never running
  std::size_t copiedFiles = 0;
  std::size_t failedFiles = 0;
  RawImageStatus rawImageStatus = RawImageStatus::notAvailable;  // notAvailable, created or failed
  std::optional<std::string> rawImageFilename;
  std::string rawImageFailureReason;
  std::size_t midiExported = 0;
  std::size_t sysexExported = 0;
  SysexReportRecord sysexExport;
  FullExportSummary fullExport;
  std::size_t rawExported = 0;
  std::size_t kseqAttempted = 0;
  std::size_t kseqConverted = 0;
  std::size_t kseqPreservedRaw = 0;
  std::vector<std::string> kseqFailures;
  MidiDecodeSummary midiDecode;
  std::optional<SongDecodeSummary> songDecode;
  std::vector<std::string> messages;
  std::vector<PackagePathChange> packagePathChanges;
};

// completedWithErrors when a copy failed, completed when one succeeded,
// else notStarted.
FileBackupStatus fileBackupStatus(std::size_t copiedFiles, std::size_t failedFiles);

struct RawImagePlan {
  RawImageStatus status = RawImageStatus::notAvailable;
  std::string reason;
};

// The raw image status before any copy: "file" says it was not requested,
// the others that no raw device is reachable. A backup of a disk image
// source in "file-plus-raw" mode replaces it with the outcome of its image
// copy ("created" with the copy's path, or "failed" with the reason).
RawImagePlan rawImagePlan(BackupMode mode);

// A raw image status in words: "Available", "Not available", "Permission
// required", "Failed", "Created successfully".
std::string rawImageStatusText(RawImageStatus status);

template <class V, FieldsOf<PackageResult> R>
void fields(V& v, R& r) {
  v.field("backupFolderName", r.backupFolderName);
  v.field("fileBackupStatus", r.fileBackupStatus);
  v.field("copiedFiles", r.copiedFiles);
  v.field("failedFiles", r.failedFiles);
  v.field("rawImageStatus", r.rawImageStatus);
  v.field("rawImageFilename", r.rawImageFilename);
  v.field("rawImageFailureReason", r.rawImageFailureReason);
  v.field("midiExported", r.midiExported);
  v.field("sysexExported", r.sysexExported);
  v.field("sysexExport", r.sysexExport);
  v.field("fullExport", r.fullExport);
  v.field("rawExported", r.rawExported);
  v.field("kseqAttempted", r.kseqAttempted);
  v.field("kseqConverted", r.kseqConverted);
  v.field("kseqPreservedRaw", r.kseqPreservedRaw);
  v.field("kseqFailures", r.kseqFailures);
  v.field("midiDecode", r.midiDecode);
  v.field("songDecode", r.songDecode);
  v.field("messages", r.messages);
  v.omitEmpty("packagePathChanges", r.packagePathChanges);
}

}  // namespace vexmoor
