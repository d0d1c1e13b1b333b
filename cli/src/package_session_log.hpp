#pragma once

#include <string>
#include <vector>

#include "vexmoor/export/session_log.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::cli {

// The session log of a window that has just started and loaded the source:
// its two opening lines, the source line, the file count, one line per
// classified file and, for a folder, the scan summary.
std::vector<std::string> loadedSourceLog(const SourceRecord& source, const std::vector<ScannedFile>& files,
                                         TimeOfDay at);

// The local time of day now.
TimeOfDay localTimeOfDay();

}  // namespace vexmoor::cli
