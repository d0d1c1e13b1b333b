#pragma once

#include <string>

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

}  // namespace vexmoor::native
