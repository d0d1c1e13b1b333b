#include "vexmoor/export/report_record.hpp"

#include <utility>

#include "vexmoor/common/json_text.hpp"

namespace vexmoor {

ReportRecord buildReport(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                         std::vector<std::string> warnings, std::optional<BackupRecord> backup,
                         std::string generatedAt) {
  ReportRecord record;
  record.generatedAt = std::move(generatedAt);
  record.source = std::move(source);
  record.files = std::move(files);
  record.warnings = std::move(warnings);
  record.backup = std::move(backup);
  return record;
}

Json toJson(const FileBackupRecord& r) {
  Json json = Json::object();
  json["status"] = r.status;
  json["copiedFiles"] = r.copiedFiles;
  json["failedFiles"] = r.failedFiles;
  return json;
}

Json toJson(const RawImageRecord& r) {
  Json json = Json::object();
  json["status"] = r.status;
  if (r.filename) json["filename"] = *r.filename;
  if (r.reason) json["reason"] = *r.reason;
  return json;
}

Json toJson(const ExportsRecord& r) {
  Json json = Json::object();
  json["midiFiles"] = r.midiFiles;
  json["sysexFiles"] = r.sysexFiles;
  json["rawFiles"] = r.rawFiles;
  return json;
}

Json toJson(const KseqRecord& r) {
  Json json = Json::object();
  json["attempted"] = r.attempted;
  json["converted"] = r.converted;
  json["preservedRaw"] = r.preservedRaw;
  json["failures"] = r.failures;
  return json;
}

Json toJson(const BackupRecord& r) {
  Json json = Json::object();
  if (r.backupFolderName) json["backupFolderName"] = *r.backupFolderName;
  if (r.fileBackup) json["fileBackup"] = toJson(*r.fileBackup);
  if (r.rawImage) json["rawImage"] = toJson(*r.rawImage);
  if (r.exports) json["exports"] = toJson(*r.exports);
  if (r.sysexExport) json["sysexExport"] = toJson(*r.sysexExport);
  if (r.fullExport) json["fullExport"] = toJson(*r.fullExport);
  if (r.kseq) json["kseq"] = toJson(*r.kseq);
  if (r.midiDecode) json["midiDecode"] = toJson(*r.midiDecode);
  if (r.songDecode) json["songDecode"] = toJson(*r.songDecode);
  if (!r.packagePathChanges.empty()) {
    Json changes = Json::array();
    for (const auto& change : r.packagePathChanges) changes.push_back(toJson(change));
    json["packagePathChanges"] = std::move(changes);
  }
  return json;
}

Json toJson(const ReportRecord& r) {
  Json json = Json::object();
  json["app"] = r.app;
  json["generatedAt"] = r.generatedAt;
  json["source"] = r.source ? toJson(*r.source) : Json(nullptr);
  Json files = Json::array();
  for (const auto& file : r.files) files.push_back(toJson(file));
  json["files"] = std::move(files);
  json["warnings"] = r.warnings;
  if (r.backup) json["backup"] = toJson(*r.backup);
  return json;
}

std::string reportJson(const ReportRecord& record) { return jsonText(toJson(record), 2); }

}  // namespace vexmoor
