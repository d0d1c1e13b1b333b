/*
 * Fills a package folder that already exists: it creates the standard subfolders, copies a source
 * folder tree into the original files folder, and writes report and session log files. Every
 * public operation first checks the package folder with requirePackage, then reads subfolder paths
 * from the record that describePackageFolder builds for it. The tree copy reports counts and
 * per-item errors in CopyStats instead of stopping at the first failing file. toJson turns both
 * CopyStats and PackageInfo into objects with snake_case keys for the page.
 */
#include "vexmoor/host/package_commands.hpp"

#include <system_error>

#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/package_files.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::host {
namespace {

namespace fs = std::filesystem;

// The commands fill a package made earlier: a wrong path must fail rather
// than grow a new folder tree somewhere the user never chose.
Result<void> requirePackage(const fs::path& packagePath) {
  std::error_code error;
  // An empty path is refused outright; a path that cannot be checked counts as absent, since the
  // error-code form never throws.
  if (packagePath.empty() || !fs::is_directory(packagePath, error)) {
    return makeError(ErrorCode::notFound, "Package folder " + packagePath.string() + " does not exist.");
  }
  return {};
}

native::PackageInfo folderRecord(const fs::path& packagePath) {
  return native::describePackageFolder(packagePath.string(), packagePath, 0);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Any error, such as a missing path, counts as different folders.
  return fs::equivalent(a, b, error);
}

// One item of the walk: a folder made, a file copied, anything else skipped.
void copyEntry(const fs::directory_entry& entry, const fs::path& source, const fs::path& target,
               const fs::path& packagePath, fs::recursive_directory_iterator& walk, CopyStats& stats) {
  std::error_code error;
  // Example: source /in, entry /in/a/b.syx and target T give T/a/b.syx.
  const fs::path destination = target / entry.path().lexically_relative(source);
  // symlink_status does not follow links, so a link, even one to a folder or file, falls to the
  // skipped case below.
  const fs::file_status status = entry.symlink_status(error);
  if (fs::is_directory(status)) {
    // A package inside the source folder would otherwise copy itself forever.
    if (sameFolder(entry.path(), packagePath)) {
      walk.disable_recursion_pending();
      ++stats.skipped;
      return;
    }
    // create_directories returns false for a folder already there, so only new folders are
    // counted.
    if (fs::create_directories(destination, error)) ++stats.foldersCreated;
    if (error) {
      stats.errors.push_back("Could not create folder " + destination.string() + ": " + error.message());
      // Its children are not walked, since they would have nowhere to go.
      walk.disable_recursion_pending();
    }
    return;
  }
  // An existing destination, even a dangling link, is skipped and never overwritten.
  if (!fs::is_regular_file(status) || fs::exists(fs::symlink_status(destination, error))) {
    ++stats.skipped;
    return;
  }
  if (const Result<void> copied = native::copyToNewFile(entry.path(), destination); !copied) {
    stats.errors.push_back(copied.errorText());
    return;
  }
  ++stats.filesCopied;
  stats.bytesCopied += fs::file_size(destination, error);
}

}  // namespace

nlohmann::ordered_json toJson(const CopyStats& stats) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["files_copied"] = stats.filesCopied;
  json["folders_created"] = stats.foldersCreated;
  json["bytes_copied"] = stats.bytesCopied;
  json["skipped"] = stats.skipped;
  json["errors"] = stats.errors;
  return json;
}

nlohmann::ordered_json toJson(const native::PackageInfo& info) {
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

Result<void> ensurePackageStructure(const fs::path& packagePath) {
  if (Result<void> there = requirePackage(packagePath); !there) return there;
  const native::PackageInfo info = folderRecord(packagePath);
  // Creating an existing folder is no error, so calling this again on a complete package succeeds
  // and changes nothing.
  for (const std::string* folder : {&info.originalFilesPath, &info.imagePath, &info.exportsPath, &info.midiPath,
                                    &info.sysexPath, &info.rawPath, &info.debugPath, &info.reportsPath,
                                    &info.logsPath}) {
    std::error_code error;
    fs::create_directories(native::utf8Path(*folder), error);
    if (error) return makeError(ErrorCode::io, "Could not create folder " + *folder + ": " + error.message());
  }
  return {};
}

Result<CopyStats> copyDirectoryToOriginalFiles(const fs::path& source, const fs::path& packagePath) {
  if (Result<void> there = requirePackage(packagePath); !there) return there.error();
  std::error_code error;
  if (!fs::is_directory(source, error)) {
    return makeError(ErrorCode::notFound, "Source folder " + source.string() + " does not exist.");
  }

  CopyStats stats;
  const fs::path target = native::utf8Path(folderRecord(packagePath).originalFilesPath);
  // Counted like the folders made during the walk.
  if (fs::create_directories(target, error)) ++stats.foldersCreated;
  if (error) return makeError(ErrorCode::io, "Could not create folder " + target.string() + ": " + error.message());

  // Folders the process may not read are passed over instead of failing the walk.
  fs::recursive_directory_iterator walk(source, fs::directory_options::skip_permission_denied, error);
  if (error) return makeError(ErrorCode::io, "Could not read folder " + source.string() + ": " + error.message());
  for (const fs::recursive_directory_iterator end; walk != end;) {
    copyEntry(*walk, source, target, packagePath, walk, stats);
    // Advanced with an error code rather than ++walk, so a read failure ends the loop with the
    // error recorded, and the stats gathered so far are still returned as success.
    walk.increment(error);
    if (error) {
      stats.errors.push_back("Could not read folder " + source.string() + ": " + error.message());
      break;
    }
  }
  return stats;
}

Result<void> writeReportFiles(const fs::path& packagePath, const std::string& reportTxt,
                              const std::string& reportJson) {
  if (Result<void> there = requirePackage(packagePath); !there) return there;
  const fs::path reports = native::utf8Path(folderRecord(packagePath).reportsPath);
  // The text report goes first; if it fails, the JSON report is not written.
  if (Result<void> wrote = native::writeTextFile(reports / "disk_report.txt", reportTxt); !wrote) return wrote;
  return native::writeTextFile(reports / "disk_report.json", reportJson);
}

Result<void> writeSessionLog(const fs::path& packagePath, const std::string& logTxt) {
  if (Result<void> there = requirePackage(packagePath); !there) return there;
  return native::writeTextFile(native::utf8Path(folderRecord(packagePath).logsPath) / "session_log.txt", logTxt);
}

}  // namespace vexmoor::host
