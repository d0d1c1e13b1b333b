/*
 * Renders the export debug record as one newline-joined report: labelled fields first, then a
 * Warnings: list, then the guard list, with each list item prefixed by "- ".
 */
#include "text_join.hpp"
#include "vexmoor/sysex/voice_export.hpp"

namespace vexmoor {

std::string voiceExportDebugText(const VoiceExportDebug& debug) {
  const std::string frames = std::to_string(debug.frameCount);
  // Counts are shown against frameCount. Slots skipped is the size of the skippedSlots list, not a
  // stored count.
  std::vector<std::string> lines = {
      "ZI2DA77-safe Voice SysEx Export",
      "Source: " + debug.sourceFile,
      "Status: " + std::string(nameOf(debug.status)),
      "Message: " + debug.message,
      "Header: " + debug.headerType.value_or("unsupported"),
      "Output: " + debug.outputFileName,
      "Manifest: " + debug.manifestFileName,
      "Frames written: " + frames,
      "Slots skipped: " + std::to_string(debug.skippedSlots.size()),
      "Skipped modes: " + skippedModesText(debug.skippedModes),
      "Checksum valid: " + std::to_string(debug.checksumValidCount) + "/" + frames,
      "Parser valid: " + std::to_string(debug.parserValidCount) + "/" + frames,
      "SHA256: " + debug.sha256,
      "",
      "Warnings:"};
  for (const std::string& warning : debug.warnings) lines.push_back("- " + warning);
  // A blank line separates the two lists. An empty warnings list still leaves its heading in
  // place.
  lines.push_back("");
  lines.push_back("Native160 direct export guard:");
  for (const std::string& text : debug.guard.guardedBy) lines.push_back("- " + text);
  return joinTexts(lines, "\n");
}

}  // namespace vexmoor
