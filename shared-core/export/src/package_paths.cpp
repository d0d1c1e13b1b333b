/*
 * Gives each file written into a package a path that is safe on disk and unique under ASCII case
 * folding. PackagePathRegistry keeps two sets of folded paths, files_ and folders_. A path is free
 * only when it is in neither set and none of its folders is already taken as a file. claim numbers
 * the file name until it finds a free path and then takes it. assignOriginalPaths reserves the
 * folders of every original before any file, lets a path that one original alone asks for keep its
 * name, and numbers the rest through claim.
 */
#include "vexmoor/export/package_paths.hpp"

#include <cstddef>
#include <map>

#include "vexmoor/export/package_naming.hpp"

namespace vexmoor {
namespace {

// Only A to Z are folded, so names that differ only in non-ASCII letter case get different keys.
std::string foldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The folders of a safe path, outermost first ("a/b/c" → "a", "a/b").
std::vector<std::string> foldersOf(std::string_view safePath) {
  std::vector<std::string> folders;
  // A path with no slash has no folders.
  for (std::size_t slash = safePath.find('/'); slash != std::string_view::npos;
       slash = safePath.find('/', slash + 1)) {
    folders.emplace_back(safePath.substr(0, slash));
  }
  return folders;
}

// Keeps the folder part and numbers only the last component: "x/song.mid" with n 3 becomes
// "x/song_3.mid" when that fits the byte limit.
std::string numberedPath(std::string_view safePath, int n) {
  const std::size_t slash = safePath.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(safePath.substr(0, nameStart)) +
         PackagePathRegistry::numberedName(safePath.substr(nameStart), n);
}

}  // namespace

// Each component is sanitized and then cut to kMaxNameBytes with no suffix, so every component
// fits the limit on its own.
std::string PackagePathRegistry::safePath(std::string_view relativePath) {
  std::string joined;
  for (const std::string& component : sanitizeRelativePath(relativePath)) {
    if (!joined.empty()) joined += '/';
    joined += fitName(component, {}, kMaxNameBytes);
  }
  return joined;
}

std::string PackagePathRegistry::numberedName(std::string_view fileName, int n, std::size_t maxBytes) {
  // An n of 1 or less adds nothing. An n of 2 puts "_2" between the stem and the extension,
  // cutting the stem if needed so the name stays within maxBytes.
  return fitName(fileName, n <= 1 ? std::string() : "_" + std::to_string(n), maxBytes);
}

bool PackagePathRegistry::isFree(std::string_view safePath) const {
  const std::string key = foldAsciiCase(safePath);
  return files_.count(key) == 0 && folders_.count(key) == 0 && foldersAreFree(key);
}

bool PackagePathRegistry::foldersAreFree(std::string_view safePath) const {
  for (const std::string& folder : foldersOf(foldAsciiCase(safePath))) {
    if (files_.count(folder) != 0) return false;
  }
  return true;
}

void PackagePathRegistry::takeFolders(std::string_view safePath) {
  // Folders are stored folded, so "A/x" and "a/y" share the one folder "a".
  for (std::string& folder : foldersOf(foldAsciiCase(safePath))) folders_.insert(std::move(folder));
}

// Taking a file also takes its folders, so no later file can take the name of one of them.
void PackagePathRegistry::take(std::string_view safePath) {
  takeFolders(safePath);
  files_.insert(foldAsciiCase(safePath));
}

std::string PackagePathRegistry::claim(std::string_view relativePath) {
  const std::string safe = safePath(relativePath);
  // Numbering changes only the file name: under a folder that is a file no
  // name is free, and the write itself reports the clash.
  if (!foldersAreFree(safe)) return safe;
  std::string candidate = safe;
  // The first candidate is the plain path. Numbering starts at 2, so a clash on "a.txt" is tried
  // next as "a_2.txt".
  for (int n = 2; !isFree(candidate); ++n) candidate = numberedPath(safe, n);
  take(candidate);
  return candidate;
}

std::vector<std::string> assignOriginalPaths(const std::vector<std::string>& sourcePaths,
                                             PackagePathRegistry& registry) {
  std::vector<std::string> safe;
  // Holds one count per folded path: 1 for each original asking for that path and 2 for each
  // original that needs it as a folder. A count of exactly 1 means one original wants the path and
  // no original needs it as a folder.
  std::map<std::string, std::size_t> uses;
  for (const std::string& path : sourcePaths) {
    safe.push_back(PackagePathRegistry::safePath("original_files/" + path));
    ++uses[foldAsciiCase(safe.back())];
  }
  // Folders first, so that no original is written where another original's
  // folder must go.
  for (const std::string& path : safe) {
    for (const std::string& folder : foldersOf(foldAsciiCase(path))) uses[folder] += 2;
    registry.takeFolders(path);
  }
  std::vector<std::string> assigned(safe.size());
  for (std::size_t i = 0; i < safe.size(); ++i) {
    // Uncontested paths are taken first, so a numbered copy never takes the plain name of an
    // original that asked for it alone.
    if (uses[foldAsciiCase(safe[i])] == 1 && registry.isFree(safe[i])) {
      registry.take(safe[i]);
      assigned[i] = safe[i];
    }
  }
  // Contested paths are claimed in source order. If two originals both ask for
  // "original_files/a.txt", the first gets that path and the second gets "original_files/a_2.txt".
  for (std::size_t i = 0; i < safe.size(); ++i) {
    if (assigned[i].empty()) assigned[i] = registry.claim(safe[i]);
  }
  return assigned;
}

}  // namespace vexmoor
