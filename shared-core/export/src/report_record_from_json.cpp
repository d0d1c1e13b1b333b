/*
 * Specializes fromJson for the backup and report records, all in the same pattern. A
 * default-constructed record is filled key by key through JsonFields, and the filled record is
 * handed to fields.result to become the Parsed value. In ReportRecord only "source" and "backup"
 * go through optional. Every BackupRecord key goes through optional.
 */
#include "vexmoor/export/report_record.hpp"

namespace vexmoor {

template <>
Parsed<FileBackupRecord> fromJson<FileBackupRecord>(const Json& json) {
  FileBackupRecord record;
  JsonFields fields(json);
  fields.required("status", record.status);
  fields.required("copiedFiles", record.copiedFiles);
  fields.required("failedFiles", record.failedFiles);
  return fields.result(std::move(record));
}

// status goes through required while filename and reason go through optional, which matches the
// text report: it appends each of those two only when it is present.
template <>
Parsed<RawImageRecord> fromJson<RawImageRecord>(const Json& json) {
  RawImageRecord record;
  JsonFields fields(json);
  fields.required("status", record.status);
  fields.optional("filename", record.filename);
  fields.optional("reason", record.reason);
  return fields.result(std::move(record));
}

template <>
Parsed<ExportsRecord> fromJson<ExportsRecord>(const Json& json) {
  ExportsRecord record;
  JsonFields fields(json);
  fields.required("midiFiles", record.midiFiles);
  fields.required("sysexFiles", record.sysexFiles);
  fields.required("rawFiles", record.rawFiles);
  return fields.result(std::move(record));
}

template <>
Parsed<KseqRecord> fromJson<KseqRecord>(const Json& json) {
  KseqRecord record;
  JsonFields fields(json);
  fields.required("attempted", record.attempted);
  fields.required("converted", record.converted);
  fields.required("preservedRaw", record.preservedRaw);
  fields.required("failures", record.failures);
  return fields.result(std::move(record));
}

// Every key here is optional, so an empty object yields a record whose parts all keep their
// defaults. The text report prints a backup line only for each part that is set.
template <>
Parsed<BackupRecord> fromJson<BackupRecord>(const Json& json) {
  BackupRecord record;
  JsonFields fields(json);
  fields.optional("backupFolderName", record.backupFolderName);
  fields.optional("fileBackup", record.fileBackup);
  fields.optional("rawImage", record.rawImage);
  fields.optional("exports", record.exports);
  fields.optional("sysexExport", record.sysexExport);
  fields.optional("fullExport", record.fullExport);
  fields.optional("kseq", record.kseq);
  fields.optional("midiDecode", record.midiDecode);
  fields.optional("songDecode", record.songDecode);
  fields.optional("packagePathChanges", record.packagePathChanges);
  return fields.result(std::move(record));
}

// "source" is null before a source is loaded.
template <>
Parsed<ReportRecord> fromJson<ReportRecord>(const Json& json) {
  ReportRecord record;
  JsonFields fields(json);
  // app is read from the JSON here, although buildReport never assigns it.
  fields.required("app", record.app);
  fields.required("generatedAt", record.generatedAt);
  fields.optional("source", record.source);
  fields.required("files", record.files);
  fields.required("warnings", record.warnings);
  fields.optional("backup", record.backup);
  return fields.result(std::move(record));
}

}  // namespace vexmoor
