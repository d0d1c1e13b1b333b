#include "vexmoor/export/package_action.hpp"


namespace vexmoor {

std::string fileBackupStatus(std::size_t copiedFiles, std::size_t failedFiles) {
  if (failedFiles > 0) return "completed-with-errors";
  if (copiedFiles > 0) return "completed";
  return "not-started";
}

std::string actionName(PackageAction action) {
  switch (action) {
    case PackageAction::backup:
      return "backup";
    case PackageAction::midi:
      return "midi";
    case PackageAction::voiceSysex:
      return "voice-sysex";
  }
  return "backup";
}

std::optional<PackageAction> parsePackageAction(std::string_view name) {
  for (const PackageAction action : {PackageAction::backup, PackageAction::midi, PackageAction::voiceSysex}) {
    if (name == actionName(action)) return action;
  }
  return std::nullopt;
}

std::string backupModeName(BackupMode mode) { return mode == BackupMode::file ? "file" : "file-plus-raw"; }

std::optional<BackupMode> parseBackupMode(std::string_view name) {
  if (name == "file") return BackupMode::file;
  if (name == "file-plus-raw") return BackupMode::filePlusRaw;
  return std::nullopt;
}

RawImagePlan rawImagePlan(BackupMode mode) {
  if (mode == BackupMode::file) return {"not-available", "Raw image backup was not requested."};
  return {"not-available",
          "No readable raw or block device is exposed to the browser workflow; native raw imaging is future work."};
}

std::string rawImageStatusText(std::string_view status) {
  if (status == "available") return "Available";
  if (status == "not-available") return "Not available";
  if (status == "permission-required") return "Permission required";
  if (status == "failed") return "Failed";
  if (status == "created") return "Created successfully";
  return std::string(status);
}

Json toJson(const PackageResult& result) {
  Json json = Json::object();
  json["backupFolderName"] = result.backupFolderName;
  json["fileBackupStatus"] = result.fileBackupStatus;
  json["copiedFiles"] = result.copiedFiles;
  json["failedFiles"] = result.failedFiles;
  json["rawImageStatus"] = result.rawImageStatus;
  if (result.rawImageFilename) json["rawImageFilename"] = *result.rawImageFilename;
  json["rawImageFailureReason"] = result.rawImageFailureReason;
  json["midiExported"] = result.midiExported;
  json["sysexExported"] = result.sysexExported;
  json["sysexExport"] = toJson(result.sysexExport);
  json["fullExport"] = toJson(result.fullExport);
  json["rawExported"] = result.rawExported;
  json["kseqAttempted"] = result.kseqAttempted;
  json["kseqConverted"] = result.kseqConverted;
  json["kseqPreservedRaw"] = result.kseqPreservedRaw;
  json["kseqFailures"] = result.kseqFailures;
  json["midiDecode"] = toJson(result.midiDecode);
  if (result.songDecode) json["songDecode"] = toJson(*result.songDecode);
  json["messages"] = result.messages;
  if (!result.packagePathChanges.empty()) {
    Json changes = Json::array();
    for (const PackagePathChange& change : result.packagePathChanges) changes.push_back(toJson(change));
    json["packagePathChanges"] = std::move(changes);
  }
  return json;
}

}  // namespace vexmoor
