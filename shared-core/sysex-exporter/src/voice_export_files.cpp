/*
 * Turns a finished export result into package files under a bank name chosen by the caller, which
 * can differ from result.sysexFileName once names are made unique. It copies the debug record and
 * manifest and overwrites their file names so that both records match the files actually written.
 * The debug text is regenerated from the renamed copy instead of reusing result.debugText.
 */
#include "vexmoor/sysex/voice_export_files.hpp"

#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/sysex/voice_names.hpp"

namespace vexmoor {
namespace {

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes jsonFileBytes(const Json& json) { return textBytes(jsonText(json, 2) + "\n"); }

}  // namespace

std::vector<VoiceExportFile> voiceExportFiles(const VoiceExportResult& result, const std::string& bankFileName) {
  const VoiceExportFileNames names = voiceExportFileNames(bankFileName);
  const std::string debugFolder = std::string(kVoiceDebugFolder) + "/";
  const std::string manifestPath = debugFolder + names.manifest;

  VoiceExportDebug debug = result.debugJson;
  debug.outputFileName = bankFileName;
  // The debug record gets the manifest's full package path, whereas the result holds only the bare
  // file name.
  debug.manifestFileName = manifestPath;
  std::vector<VoiceExportFile> files = {
      {debugFolder + names.debugJson, jsonFileBytes(toJson(debug))},
      {debugFolder + names.debugText, textBytes(voiceExportDebugText(debug))},
  };
  // Requires both a writing status and actual bytes before adding the bank and its manifest.
  if (writesBank(result.status) && result.sysexBytes) {
    VoiceExportManifest manifest = result.manifest;
    manifest.outputFileName = bankFileName;
    files.push_back({std::string(kVoiceBankFolder) + "/" + bankFileName, *result.sysexBytes});
    files.push_back({manifestPath, jsonFileBytes(toJson(manifest))});
  }
  return files;
}

}  // namespace vexmoor
