#include <iostream>

#include "convert_routes.hpp"
#include "output_folder.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/sysex/voice_export.hpp"
#include "vexmoor/sysex/voice_export_files.hpp"

namespace vexmoor::cli {

// Writes what a voice SysEx export package holds for this one bank, at the
// same relative paths, and answers the status, message and written paths.
// A blocked or unsupported bank still gets its debug files, but the exit
// code says that no bank was made.
int convertVoiceBankFile(const std::string& name, ByteView content, const std::filesystem::path& outDir) {
  const VoiceExportResult result = exportVoiceBank(name, content);
  Json written = Json::array();
  for (const VoiceExportFile& file : voiceExportFiles(result, result.sysexFileName)) {
    if (const auto error = writeOutputFile(outDir, file.relativePath, file.content)) {
      std::cerr << "vexmoor-cli convert: " << *error << "\n";
      return 1;
    }
    written.push_back(file.relativePath);
  }
  Json answer = Json::object();
  answer["status"] = result.status;
  answer["message"] = result.message;
  answer["written"] = written;
  std::cout << jsonText(answer, 2) << "\n";
  return result.sysexBytes ? 0 : 1;
}

}  // namespace vexmoor::cli
