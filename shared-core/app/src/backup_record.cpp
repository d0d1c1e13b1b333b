#include "interface_json.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/report_record.hpp"

namespace vexmoor::app {

// The record a window keeps of its last package. The path changes come
// along so that a report saved later names the paths actually written.
Reply backupRecord(std::string_view packageResultJson) {
  return guarded([&] {
    const auto result = readArgument<PackageResult>("packageResult", packageResultJson);
    if (!result) return Reply::failure(result.errorText());
    const PackageResult& r = *result;
    BackupRecord record;
    record.backupFolderName = r.backupFolderName;
    record.fileBackup = FileBackupRecord{r.fileBackupStatus, r.copiedFiles, r.failedFiles};
    record.rawImage = RawImageRecord{r.rawImageStatus, std::nullopt, r.rawImageFailureReason};
    record.exports = ExportsRecord{r.midiExported, r.sysexExported, r.rawExported};
    record.sysexExport = r.sysexExport;
    record.kseq = KseqRecord{r.kseqAttempted, r.kseqConverted, r.kseqPreservedRaw, r.kseqFailures};
    record.midiDecode = r.midiDecode;
    record.songDecode = r.songDecode;
    record.packagePathChanges = r.packagePathChanges;
    return answer(toJson(record));
  });
}

}  // namespace vexmoor::app
