#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vexmoor/common/result.hpp"
#include "vexmoor/native/package_info.hpp"

// The commands that fill a package folder made earlier, over the native
// package layer.
namespace vexmoor::host {

struct CopyStats {
  std::uint64_t filesCopied = 0;
  std::uint64_t foldersCreated = 0;
  std::uint64_t bytesCopied = 0;
  std::uint64_t skipped = 0;
  std::vector<std::string> errors;
};

nlohmann::ordered_json toJson(const CopyStats& stats);

// The page's snake_case form of a package folder, fields in their fixed order.
nlohmann::ordered_json toJson(const native::PackageInfo& info);

// Every package sub-folder that is missing is made; nothing is replaced.
Result<void> ensurePackageStructure(const std::filesystem::path& packagePath);

// The tree below `source` into the package's original-files folder, keeping
// relative paths. A file already there is kept and counted as skipped, as
// are links and special files; a file that fails is named in `errors`. The
// package folder itself is never copied into itself.
Result<CopyStats> copyDirectoryToOriginalFiles(const std::filesystem::path& source,
                                               const std::filesystem::path& packagePath);

// The text and JSON reports as reports/disk_report.txt and .json.
Result<void> writeReportFiles(const std::filesystem::path& packagePath, const std::string& reportTxt,
                              const std::string& reportJson);

// The session log as logs/session_log.txt.
Result<void> writeSessionLog(const std::filesystem::path& packagePath, const std::string& logTxt);

}  // namespace vexmoor::host
