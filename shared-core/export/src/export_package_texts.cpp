#include "vexmoor/export/export_package_texts.hpp"

#include <algorithm>
#include <string>

namespace vexmoor {
namespace {

const std::string kExportImageSourceNote =
    "Disk image filesystem parsing is not implemented yet; this export holds no copy of the image file: it stays "
    "in the source and in any backup package.";
const std::string kExportNoBlocksWarning =
    "No embedded MIDI, SysEx, or known Yamaha sequence markers were found; this export holds no copy of the "
    "container: it stays in the source and in any backup package.";

}  // namespace

void describeForExport(ReportRecord& report) {
  if (report.source && report.source->note == kImageSourceNote) report.source->note = kExportImageSourceNote;
  for (ScannedFile& file : report.files) {
    if (!file.containerAnalysis) continue;
    auto& warnings = file.containerAnalysis->warnings;
    std::replace(warnings.begin(), warnings.end(), std::string(kNoBlocksWarning), kExportNoBlocksWarning);
  }
}

// A backup copies every original it can: "not-started" means the action was
// an export, or a backup with no original to copy.
bool describesExport(const BackupRecord& backup) {
  return backup.fileBackup && backup.fileBackup->status == FileBackupStatus::notStarted;
}

}  // namespace vexmoor
