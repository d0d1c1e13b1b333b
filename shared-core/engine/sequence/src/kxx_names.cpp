#include "vexmoor/sequence/kxx_names.hpp"

#include <cctype>
#include <set>

#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::string lastComponent(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return last.empty() ? name : last;
}

std::string baseNameOf(const std::string& name) {
  std::string base = lastComponent(name);
  if (isKxxName(base)) base.resize(base.size() - 4);
  return base;
}

// The folders of a path joined with "_", the way a separator reads once the
// name is made safe; empty for a bare name.
std::string folderTag(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {};
  std::string tag;
  std::string component;
  for (std::size_t i = 0; i <= slash; ++i) {
    if (!isSeparator(path[i])) {
      component += path[i];
      continue;
    }
    if (component.empty()) continue;
    tag += (tag.empty() ? "" : "_") + component;
    component.clear();
  }
  return tag;
}

std::string stemOf(const std::string& midiName) { return midiName.substr(0, midiName.size() - 4); }

// Paths grouped by the name they would get.
std::map<std::string, std::vector<std::string>> claimantsByName(const std::map<std::string, std::string>& names) {
  std::map<std::string, std::vector<std::string>> claimants;
  for (const auto& [path, name] : names) claimants[name].push_back(path);
  return claimants;
}

}  // namespace

std::string cleanMidiNameFor(const std::string& name) { return baseNameOf(name) + ".mid"; }

std::map<std::string, std::string> assignCleanMidiNames(const std::vector<std::string>& paths) {
  const std::set<std::string> distinctPaths(paths.begin(), paths.end());
  std::map<std::string, std::size_t> baseCounts;
  for (const std::string& path : distinctPaths) ++baseCounts[baseNameOf(path)];

  // Files sharing a base name are told apart by their extension.
  std::map<std::string, std::string> names;
  for (const std::string& path : distinctPaths) {
    const std::string base = baseNameOf(path);
    if (baseCounts[base] > 1 && isKxxName(path)) {
      std::string extension = path.substr(path.size() - 3);
      for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      names[path] = base + " " + extension + ".mid";
    } else {
      names[path] = base + ".mid";
    }
  }

  // The same name and extension in different folders: the folder tells them apart.
  for (const auto& [name, claimants] : claimantsByName(names)) {
    if (claimants.size() < 2) continue;
    for (const std::string& path : claimants) {
      const std::string tag = folderTag(path);
      if (!tag.empty()) names[path] = stemOf(name) + " (" + tag + ").mid";
    }
  }

  // Whatever is still shared (folders that differ only in how they are
  // written): the first path in sorted order keeps the name, the others get
  // the lowest free number. Every name already chosen stays reserved.
  std::set<std::string> taken;
  for (const auto& [path, name] : names) taken.insert(name);
  for (const auto& [name, claimants] : claimantsByName(names)) {
    for (std::size_t i = 1; i < claimants.size(); ++i) {
      std::string numbered;
      for (int number = 2; numbered.empty() || taken.count(numbered) != 0; ++number) {
        numbered = stemOf(name) + " " + std::to_string(number) + ".mid";
      }
      taken.insert(numbered);
      names[claimants[i]] = numbered;
    }
  }
  return names;
}

}  // namespace vexmoor
