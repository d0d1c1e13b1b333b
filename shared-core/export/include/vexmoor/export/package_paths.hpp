#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/export/package_naming.hpp"

namespace vexmoor {

// An output that could not take its natural place in the package because
// another output of the same run already had it.
struct PackagePathChange {
  std::string source;    // the source path the output belongs to
  std::string intended;  // the safe relative path it would have had
  std::string written;   // the relative path it was written to
};

template <class V, FieldsOf<PackagePathChange> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("intended", r.intended);
  v.field("written", r.written);
}

// The relative paths one package run has handed out. Paths are compared in
// their safe form ("/"-joined `sanitizeRelativePath`, every component within
// kMaxNameBytes) and without regard to ASCII letter case, because Windows
// file systems ignore it: two outputs that would land on the same file there
// are kept apart everywhere.
class PackagePathRegistry {
 public:
  // The "/"-joined safe components of a relative path, each cut by `fitName`
  // to what a file system accepts.
  static std::string safePath(std::string_view relativePath);

  // "{stem}_{n}{extension}" for a safe file name ("SONG.mid", 2 → "SONG_2.mid";
  // "README", 3 → "README_3"), within `maxBytes` (see `fitName`); n = 1
  // answers the name itself, cut when it is too long.
  static std::string numberedName(std::string_view fileName, int n, std::size_t maxBytes = kMaxNameBytes);

  // Whether a safe path can still be written: no file or folder handed out
  // has its name, and none of its folders was handed out as a file.
  bool isFree(std::string_view safePath) const;

  // Hands out a safe path, with its folders.
  void take(std::string_view safePath);

  // Hands out the folders of a safe path only.
  void takeFolders(std::string_view safePath);

  // Hands out the safe form of the path or, when it is taken, the first
  // free numbered name in the same folder.
  std::string claim(std::string_view relativePath);

 private:
  bool foldersAreFree(std::string_view safePath) const;

  std::set<std::string> files_;
  std::set<std::string> folders_;
};

// The safe path under which each original is written ("original_files/{path}"),
// all distinct. Paths nobody else wants keep their safe form; of several
// paths with the same safe form the first in source order keeps it and the
// others get numbered names; a file never takes the name of a folder another
// original needs.
std::vector<std::string> assignOriginalPaths(const std::vector<std::string>& sourcePaths,
                                             PackagePathRegistry& registry);

}  // namespace vexmoor
