/*
 * Answers small status questions for package actions: the file-backup status from copy counts, the
 * raw-image plan for a backup mode, and the display text for a raw-image status.
 */
#include "vexmoor/export/package_action.hpp"

namespace vexmoor {

FileBackupStatus fileBackupStatus(std::size_t copiedFiles, std::size_t failedFiles) {
  // Failures win over copies: 5 copied and 1 failed gives completedWithErrors; 0 and 0 gives
  // notStarted.
  if (failedFiles > 0) return FileBackupStatus::completedWithErrors;
  if (copiedFiles > 0) return FileBackupStatus::completed;
  return FileBackupStatus::notStarted;
}

RawImagePlan rawImagePlan(BackupMode mode) {
  // Both modes give notAvailable; only the reason text differs.
  if (mode == BackupMode::file) return {RawImageStatus::notAvailable, "Raw image backup was not requested."};
  return {RawImageStatus::notAvailable,
          "No readable raw or block device is exposed to the browser workflow; native raw imaging is future work."};
}

std::string rawImageStatusText(RawImageStatus status) {
  switch (status) {
    case RawImageStatus::available: return "Available";
    case RawImageStatus::notAvailable: return "Not available";
    case RawImageStatus::permissionRequired: return "Permission required";
    case RawImageStatus::failed: return "Failed";
    case RawImageStatus::created: return "Created successfully";
  }
  // Reached only for a value outside the listed enumerators, which then shows as empty text.
  return "";
}

}  // namespace vexmoor
