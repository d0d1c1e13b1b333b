/*
 * Decides which picked files a scan takes in. filesToScan walks the picked list and keeps the
 * index of each file whose path is not ignored and, without recursion, sits no deeper than the top
 * level. The path is the relative path, or the bare name when that is empty, split into components
 * at either kind of slash.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

// The path's non-empty components, split at every run of "/" or "\".
std::vector<std::string_view> pathComponents(std::string_view path) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  // Runs of separators and a leading separator produce no empty components, so a//b\c gives a, b
  // and c.
  while (start < path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::size_t stop = end == std::string_view::npos ? path.size() : end;
    if (stop > start) components.push_back(path.substr(start, stop - start));
    start = stop + 1;
  }
  return components;
}

// Folders that export packages create; a picked folder may hold old packages.
constexpr std::array<std::string_view, 14> kPackageFolderNames = {
    "Vexmoor_Backups", "exports", "midi",     "sysex",          "debug",
    "raw",             "reports", "logs",     "image",          "original_files",
    "analysis",        "extracted_sysex",     "extracted_sequence_blocks",
    "release-candidates"};

bool isPackageFolderName(std::string_view name) {
  return std::find(kPackageFolderNames.begin(), kPackageFolderNames.end(), name) !=
         kPackageFolderNames.end();
}

}  // namespace

std::string pathOf(const PickedFile& file) {
  return file.relativePath.empty() ? file.name : file.relativePath;
}

bool isIgnoredPath(std::string_view path) {
  const std::vector<std::string_view> components = pathComponents(path);
  if (components.empty()) return false;
  const std::string_view last = components.back();
  if (last == ".DS_Store" || last.starts_with("._")) return true;
  if (std::find(components.begin(), components.end(), "__MACOSX") != components.end()) return true;
  // The first and last components are skipped, so Disk/exports/a.mid is ignored, while
  // exports/a.mid and Disk/exports are not.
  for (std::size_t i = 1; i + 1 < components.size(); ++i) {
    if (isPackageFolderName(components[i])) return true;
  }
  return false;
}

// Two components at most means a folder with a file directly inside it, as in Disk/a.mid, or a
// bare name.
bool isTopLevelPath(std::string_view path) { return pathComponents(path).size() <= 2; }

// The result holds indices into files, in their original order.
std::vector<std::size_t> filesToScan(std::span<const PickedFile> files, const ScanOptions& options) {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = pathOf(files[i]);
    if (isIgnoredPath(path)) continue;
    if (!options.recursive && !isTopLevelPath(path)) continue;
    indices.push_back(i);
  }
  return indices;
}

}  // namespace vexmoor
