#pragma once

#include <map>
#include <string>
#include <vector>

namespace vexmoor {

// The last component of a path ("\" counts as "/"); "source" when none.
std::string baseName(const std::string& path);

// A file stem safe to write: path separators, ":" and control characters
// become "_", an all-dots text becomes "source", and it is cut to its first
// 80 characters (code points, never inside a UTF-8 sequence).
std::string safeFileStem(const std::string& text);

// The bank file name for each path, unique across the list: the first file
// of a stem gets "{stem}.syx", later ones "{stem} {EXT}.syx", then
// "{stem} {EXT}_2.syx" and so on.
std::map<std::string, std::string> uniqueVoiceOutputNames(const std::vector<std::string>& paths);

struct VoiceExportFileNames {
  std::string manifest;   // "{bank}.manifest.json"
  std::string debugJson;  // "{stem}.zi2da77-safe.decode.json"
  std::string debugText;  // "{stem}.zi2da77-safe.decode.txt"
};

VoiceExportFileNames voiceExportFileNames(const std::string& bankFileName);

}  // namespace vexmoor
