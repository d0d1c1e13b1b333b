/*
 * Turns a PackageInfo into the host's snake_case JSON. ordered_json keeps keys in insertion order,
 * so the output lists them exactly as assigned below, from parent_destination to created_at.
 */
#include "vexmoor/native/package_info.hpp"

namespace vexmoor::native {

nlohmann::ordered_json toJson(const PackageInfo& info) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["parent_destination"] = info.parentDestination;
  json["backups_root"] = info.backupsRoot;
  json["package_path"] = info.packagePath;
  json["package_name"] = info.packageName;
  json["original_files_path"] = info.originalFilesPath;
  json["image_path"] = info.imagePath;
  json["exports_path"] = info.exportsPath;
  json["midi_path"] = info.midiPath;
  json["sysex_path"] = info.sysexPath;
  json["raw_path"] = info.rawPath;
  json["debug_path"] = info.debugPath;
  json["reports_path"] = info.reportsPath;
  json["logs_path"] = info.logsPath;
  json["created_at"] = info.createdAt;
  return json;
}

}  // namespace vexmoor::native
