#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vexmoor/app/package.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/native/bytes.hpp"
#include "vexmoor/native/package_info.hpp"

// Runs the package steps on the local file system: the native counterpart
// of the page's host and folder-handle writers.
namespace vexmoor::native {

// A file inside a disk image: read again from the image file through the
// application interface, never from a path of its own.
struct ImageFileEntry {
  std::filesystem::path image;
  ScannedFile scanned;  // the file's record, with its place in the image
};

// Where an entry's content is: nowhere, in memory, in a file on disk, or
// inside a disk image file.
using NativeEntryContent = std::variant<std::monostate, Bytes, std::filesystem::path, ImageFileEntry>;

struct NativeSource {
  std::vector<NativeEntryContent> entries;  // one per source entry, in source order
  std::optional<std::filesystem::path> imageFile;
};

using ProgressSink = std::function<void(const ProgressState&)>;

// Told of every write that failed: the package path and the reason. The
// action decides whether it goes on; the user hears of each one.
using FailureSink = std::function<void(const std::string& relativePath, const std::string& reason)>;

// Performs every step into the existing folder `packagePath`: texts as
// UTF-8, bytes unchanged, file content streamed from disk, parents created.
// Answers the PackageResult, or the action's failure text.
Result<PackageResult> runPackageSteps(app::PackageRun& run, const std::filesystem::path& packagePath,
                                      const NativeSource& source, const ProgressSink& onProgress = {},
                                      const FailureSink& onFailure = {});

// A package written into a folder of its own.
struct WrittenPackage {
  PackageInfo folder;
  PackageResult result;
};

// The host-mode entry point: a new package folder below `parentDestination`
// (createExportPackage) and the request run into it under the folder's name
// (whatever `backupFolderName` it held).
Result<WrittenPackage> runPackageActionInNewPackage(const std::string& parentDestination, app::PackageRequest request,
                                                    const NativeSource& source, const ProgressSink& onProgress = {},
                                                    const FailureSink& onFailure = {});

}  // namespace vexmoor::native
