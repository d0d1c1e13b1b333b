#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "vexmoor/native/package_info.hpp"
#include "vexmoor/native/host_answer.hpp"

namespace vexmoor::native {

// The record of the package folder at `packagePath` (its parent is the
// backups root): where each of its sub-folders goes. Touches no disk.
PackageInfo describePackageFolder(const std::string& parentDestination, const std::filesystem::path& packagePath,
                                  std::int64_t now);

// The folder below the output folder that holds every package.
inline constexpr const char* kBackupsFolderName = "Vexmoor_Backups";

// Creates a new, empty package folder "Vexmoor_{UTC time}" below
// {parentDestination}/Vexmoor_Backups (both made when missing). A name that
// is taken, even by a call in the same second, gets "_2", "_3", ... appended:
// every call answers a folder that did not exist before it.
HostAnswer<PackageInfo> createExportPackage(const std::string& parentDestination, std::int64_t now);

// The same at the current time.
HostAnswer<PackageInfo> createExportPackage(const std::string& parentDestination);

}  // namespace vexmoor::native
