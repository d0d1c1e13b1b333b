/*
 * Turns one voice export result into log lines, each prefixed with the source file: the result
 * message, then one summary line, then the bank and manifest paths only when they are given.
 */
#include "vexmoor/sysex/voice_export_log.hpp"

#include "text_join.hpp"

namespace vexmoor {

std::vector<std::string> voiceExportLogLines(const VoiceExportResult& result,
                                             const std::optional<std::string>& bankPath,
                                             const std::optional<std::string>& manifestPath) {
  const std::string& source = result.sourceFile;
  const std::string frames = std::to_string(result.framesWritten);
  // Checksum and parser counts read as fractions of framesWritten, so 12 frames with one bad
  // checksum gives checksum=11/12. An absent header type prints as unsupported.
  std::vector<std::string> lines = {
      source + ": " + result.message,
      source + ": ZI2DA77-safe voice export header=" + result.headerType.value_or("unsupported") +
          ", frames=" + frames + ", skippedSlots=" + std::to_string(result.slotsSkipped) +
          ", skippedModes=" + skippedModesText(result.skippedModes) +
          ", checksum=" + std::to_string(result.checksumValidCount) + "/" + frames +
          ", parser=" + std::to_string(result.parserValidCount) + "/" + frames + "."};
  if (bankPath) lines.push_back(source + ": Voice SysEx output path: " + *bankPath);
  if (manifestPath) lines.push_back(source + ": Voice SysEx manifest path: " + *manifestPath);
  return lines;
}

}  // namespace vexmoor
