#pragma once

#include <string_view>
#include <vector>

#include "vexmoor/app/reply.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// What a window derives from its loaded files to enable its controls and
// choose its LCD words.
namespace vexmoor::app {

// From a JSON list of ScannedFile records:
// {"diskSummary", "sysexSummary", "canExportMidi", "midiDecoderPending",
//  "canRunSysexExport", "sequenceLike", "kxxFiles", "t01Containers",
//  "unsupported", "voiceBankFiles", "lcdStatusAfterLoad"}
// where the counts are numbers and lcdStatusAfterLoad is "kseqExperimental"
// when Kxx files or T01 containers are present, else "sourceSelected".
Reply sourceFacts(std::string_view filesJson);
Reply sourceFacts(const std::vector<ScannedFile>& files);

}  // namespace vexmoor::app
