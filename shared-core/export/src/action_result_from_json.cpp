#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/package_info.hpp"

namespace vexmoor {

// The host's snake_case names, as toJson writes them.
template <>
Parsed<PackageInfo> fromJson<PackageInfo>(const Json& json) {
  PackageInfo info;
  JsonFields fields(json);
  fields.required("parent_destination", info.parentDestination);
  fields.required("backups_root", info.backupsRoot);
  fields.required("package_path", info.packagePath);
  fields.required("package_name", info.packageName);
  fields.required("original_files_path", info.originalFilesPath);
  fields.required("image_path", info.imagePath);
  fields.required("exports_path", info.exportsPath);
  fields.required("midi_path", info.midiPath);
  fields.required("sysex_path", info.sysexPath);
  fields.required("raw_path", info.rawPath);
  fields.required("debug_path", info.debugPath);
  fields.required("reports_path", info.reportsPath);
  fields.required("logs_path", info.logsPath);
  fields.required("created_at", info.createdAt);
  return fields.result(std::move(info));
}

template <>
Parsed<PackageResult> fromJson<PackageResult>(const Json& json) {
  PackageResult result;
  JsonFields fields(json);
  fields.required("backupFolderName", result.backupFolderName);
  fields.required("fileBackupStatus", result.fileBackupStatus);
  fields.required("copiedFiles", result.copiedFiles);
  fields.required("failedFiles", result.failedFiles);
  fields.required("rawImageStatus", result.rawImageStatus);
  fields.required("rawImageFailureReason", result.rawImageFailureReason);
  fields.required("midiExported", result.midiExported);
  fields.required("sysexExported", result.sysexExported);
  fields.required("sysexExport", result.sysexExport);
  fields.required("fullExport", result.fullExport);
  fields.required("rawExported", result.rawExported);
  fields.required("kseqAttempted", result.kseqAttempted);
  fields.required("kseqConverted", result.kseqConverted);
  fields.required("kseqPreservedRaw", result.kseqPreservedRaw);
  fields.required("kseqFailures", result.kseqFailures);
  fields.required("midiDecode", result.midiDecode);
  fields.required("messages", result.messages);
  fields.optional("packagePathChanges", result.packagePathChanges);
  fields.optional("packageInfo", result.packageInfo);
  return fields.result(std::move(result));
}

}  // namespace vexmoor
