#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/export/package_steps.hpp"
#include "vexmoor/native/host_answer.hpp"

// Runs the package steps on the local file system: the native counterpart
// of the page's host and folder-handle writers.
namespace vexmoor::native {

// Where an entry's content is: nowhere, in memory, or in a file on disk.
using NativeEntryContent = std::variant<std::monostate, Bytes, std::filesystem::path>;

struct NativeSource {
  std::vector<NativeEntryContent> entries;  // one per source entry, in source order
  std::optional<std::filesystem::path> imageFile;
};

using ProgressSink = std::function<void(const ProgressState&)>;

// Performs every step into the existing folder `packagePath`: files are
// written at `packageFilePath`(packagePath, relative path), parents created,
// texts as UTF-8, bytes unchanged, file content streamed from disk.
// Answers the PackageResult, or the action's failure text.
HostAnswer<PackageResult> runPackageSteps(PackageSteps& steps, const std::string& packagePath,
                                          const NativeSource& source, const ProgressSink& onProgress = {});

// The host-mode entry point: a new package folder below `parentDestination`
// (createExportPackage), the action run into it under the folder's name,
// and the result carrying the folder's PackageInfo.
HostAnswer<PackageResult> runPackageActionInNewPackage(const std::string& parentDestination,
                                                       PackageActionRequest request, const NativeSource& source,
                                                       const ProgressSink& onProgress = {});

}  // namespace vexmoor::native
