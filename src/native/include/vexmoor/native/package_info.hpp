#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vexmoor::native {

// The package folder the host has just created for one export run. The
// package steps are run into `packagePath` (an existing, empty folder)
// under the name `packageName` (its last component).
struct PackageInfo {
  std::string parentDestination;
  std::string backupsRoot;
  std::string packagePath;
  std::string packageName;
  std::string originalFilesPath;
  std::string imagePath;
  std::string exportsPath;
  std::string midiPath;
  std::string sysexPath;
  std::string rawPath;
  std::string debugPath;
  std::string reportsPath;
  std::string logsPath;
  std::string createdAt;
};

// The host's snake_case form, fields in their fixed order.
nlohmann::ordered_json toJson(const PackageInfo& info);

}  // namespace vexmoor::native
