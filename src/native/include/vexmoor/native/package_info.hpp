#pragma once

#include <string>

#include "vexmoor/common/json.hpp"

namespace vexmoor {

// The package folder the host has just created for one export run. The
// package actions rely on `packagePath` (an existing, empty folder) and
// `packageName` (its last component) only.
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
Json toJson(const PackageInfo& info);

}  // namespace vexmoor
