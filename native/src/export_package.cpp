/*
 * Creates the folder for one export run and describes where its parts go. createExportPackage
 * turns the output folder into an absolute path and makes the backups folder below it. It then
 * claims the first free candidate name built from the current time. describePackageFolder fills a
 * PackageInfo with the package path and its fixed subfolder paths. Only the package folder itself
 * exists afterwards; none of the subfolders are made here.
 */
#include "vexmoor/native/export_package.hpp"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "file_primitives.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/app/time_text.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

// A name can only be taken by another package; this many tries in one
// second means something other than a race is wrong.
constexpr int kMaxNameTries = 10000;

}  // namespace

// Only path text is built here: nothing on disk is checked or made, and createdAt comes from the
// same millisecond value that chose the name.
PackageInfo describePackageFolder(const std::string& parentDestination, const fs::path& packagePath,
                                  std::int64_t now) {
  PackageInfo info;
  const fs::path backupsRoot = packagePath.parent_path();
  info.parentDestination = parentDestination;
  info.backupsRoot = backupsRoot.string();
  info.packagePath = packagePath.string();
  info.packageName = packagePath.filename().string();
  info.originalFilesPath = (packagePath / "original_files").string();
  info.imagePath = (packagePath / "image").string();
  info.exportsPath = (packagePath / "exports").string();
  info.midiPath = (packagePath / "midi").string();
  info.sysexPath = (packagePath / "sysex").string();
  info.rawPath = (packagePath / "raw").string();
  info.debugPath = (packagePath / "debug").string();
  info.reportsPath = (packagePath / "reports").string();
  info.logsPath = (packagePath / "logs").string();
  info.createdAt = app::isoTimeText(now);
  return info;
}

Result<PackageInfo> createExportPackage(const std::string& parentDestination, std::int64_t now) {
  if (parentDestination.empty()) {
    return makeError(ErrorCode::invalidInput, "Could not create package folder: no output folder was given.");
  }
  std::error_code error;
  // absolute() resolves a relative destination against the current folder once, so the stored
  // paths stay correct if that folder changes later.
  const fs::path backupsRoot = fs::absolute(utf8Path(parentDestination), error) / kBackupsFolderName;
  if (error) {
    return makeError(ErrorCode::invalidInput, "Could not resolve output folder " + parentDestination + ": " + error.message());
  }
  if (const Result<void> made = system::createFolders(backupsRoot); !made) {
    return makeError(made.error().code, "Could not create folder " + backupsRoot.string() + ": " + made.errorText());
  }

  const std::string base = app::packageFolderName(now);
  // Attempts run from 1 up to kMaxNameTries, and the first candidate that create_directory
  // actually makes is returned.
  for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
    const fs::path candidate = backupsRoot / app::packageFolderCandidate(base, attempt);
    // create_directory is one mkdir: it answers false when the name exists,
    // so two writers can never both be handed the same folder.
    if (fs::create_directory(candidate, error)) return describePackageFolder(parentDestination, candidate, now);
    // An error while something is at the name, such as a plain file, counts as taken and the next
    // candidate is tried. An error with nothing there is a real failure.
    if (error && !fs::exists(candidate)) {
      return makeError(ErrorCode::io, "Could not create package folder " + candidate.string() + ": " + error.message());
    }
    error.clear();
  }
  return makeError(ErrorCode::refused, "Could not create package folder: every name for " + base + " is taken.");
}

Result<PackageInfo> createExportPackage(const std::string& parentDestination) {
  // Milliseconds since the Unix epoch, the unit the other overload uses for both the folder name
  // and createdAt.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return createExportPackage(parentDestination, now.count());
}

}  // namespace vexmoor::native
