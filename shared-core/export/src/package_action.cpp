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

}  // namespace vexmoor
