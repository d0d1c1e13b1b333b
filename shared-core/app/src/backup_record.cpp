#include "vexmoor/app/reports.hpp"

namespace vexmoor::app {

// The record a window keeps of its last package. The path changes come
// along so that a report saved later names the paths actually written.
BackupRecord backupRecord(const PackageResult& result) {
  BackupRecord record;
  record.backupFolderName = result.backupFolderName;
  record.fileBackup = FileBackupRecord{result.fileBackupStatus, result.copiedFiles, result.failedFiles};
  record.rawImage = RawImageRecord{result.rawImageStatus, std::nullopt, result.rawImageFailureReason};
  record.exports = ExportsRecord{result.midiExported, result.sysexExported, result.rawExported};
  record.sysexExport = result.sysexExport;
  record.kseq = KseqRecord{result.kseqAttempted, result.kseqConverted, result.kseqPreservedRaw, result.kseqFailures};
  record.midiDecode = result.midiDecode;
  record.songDecode = result.songDecode;
  record.packagePathChanges = result.packagePathChanges;
  return record;
}

}  // namespace vexmoor::app
