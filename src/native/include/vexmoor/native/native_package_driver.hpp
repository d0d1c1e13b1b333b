#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vexmoor/app/package.hpp"
#include "vexmoor/native/bytes.hpp"
#include "vexmoor/native/host_answer.hpp"

// Runs the package steps on the local file system: the native counterpart
// of the page's host and folder-handle writers.
namespace vexmoor::native {

// A file inside a disk image: read again from the image file through the
// application interface, never from a path of its own.
struct ImageFileEntry {
  std::filesystem::path image;
  std::string scannedFileJson;  // the file's ScannedFile record
};

// Where an entry's content is: nowhere, in memory, in a file on disk, or
// inside a disk image file.
using NativeEntryContent = std::variant<std::monostate, Bytes, std::filesystem::path, ImageFileEntry>;

struct NativeSource {
  std::vector<NativeEntryContent> entries;  // one per source entry, in source order
  std::optional<std::filesystem::path> imageFile;
};

// One progress report of the run.
struct Progress {
  std::string phase;
  std::size_t completed = 0;
  std::size_t total = 0;
  std::string message;
};

using ProgressSink = std::function<void(const Progress&)>;

// Told of every write that failed: the package path and the reason. The
// action decides whether it goes on; the user hears of each one.
using FailureSink = std::function<void(const std::string& relativePath, const std::string& reason)>;

// Performs every step into the existing folder `packagePath`: texts as
// UTF-8, bytes unchanged, file content streamed from disk, parents created.
// Answers the PackageResult (JSON), or the action's failure text.
HostAnswer<std::string> runPackageSteps(app::PackageRun& run, const std::filesystem::path& packagePath,
                                        const NativeSource& source, const ProgressSink& onProgress = {},
                                        const FailureSink& onFailure = {});

// The host-mode entry point: a new package folder below `parentDestination`
// (createExportPackage), the request (JSON, without "backupFolderName") run
// into it under the folder's name, and the result (JSON) carrying the
// folder's record as "packageInfo".
HostAnswer<std::string> runPackageActionInNewPackage(const std::string& parentDestination,
                                                     std::string_view requestJson, const NativeSource& source,
                                                     const ProgressSink& onProgress = {},
                                                     const FailureSink& onFailure = {});

}  // namespace vexmoor::native
