/*
 * Reads a PackageResult back from JSON, one key at a time, through JsonFields. Every key but
 * songDecode and packagePathChanges is required. The outcome comes from fields.result once all
 * keys have been visited.
 */
#include "vexmoor/export/package_action.hpp"

namespace vexmoor {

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
  // songDecode and packagePathChanges may be absent. This matches the report, where the song
  // section exists only when a song was decoded and path changes are omitted when empty.
  fields.optional("songDecode", result.songDecode);
  fields.required("messages", result.messages);
  fields.optional("packagePathChanges", result.packagePathChanges);
  // fields.result hands back the filled record together with whatever JsonFields noted while
  // reading the keys above.
  return fields.result(std::move(result));
}

}  // namespace vexmoor
