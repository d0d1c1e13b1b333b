/*
 * Turns a package action and its result into the lines a window logs. actionStartMessages checks
 * the action and mode before a run and gives the start line. packageMessages sums up a finished
 * PackageResult as fixed-text lines: a fixed set of counts first, then lines present only for what
 * was attempted, then the raw image status, then the result's own messages in their order.
 */
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/package.hpp"

namespace vexmoor::app {
namespace {

std::string count(std::size_t n) { return std::to_string(n); }

}  // namespace

// Backup always gives exactly one start line, worded by its mode. An export gives no start line,
// and file-plus-raw mode fails with invalid input instead of quietly running in file mode.
Result<std::vector<Message>> actionStartMessages(PackageAction action, BackupMode mode) {
  if (action == PackageAction::backup) {
    return std::vector<Message>{Message::fixed(mode == BackupMode::file
                                                   ? "Backup started in File Backup mode."
                                                   : "Backup started in File Backup + Raw Image mode.")};
  }
  if (mode == BackupMode::filePlusRaw) {
    return makeError(ErrorCode::invalidInput,
                     "mode: file-plus-raw applies to backup only; exports always run in file mode");
  }
  return std::vector<Message>{};
}

std::vector<Message> packageMessages(const PackageResult& r, std::string_view packagePath) {
  std::vector<Message> messages;
  const auto add = [&messages](std::string text) { messages.push_back(Message::fixed(std::move(text))); };
  add("Backup complete: " + std::string(packagePath) + ".");
  add("File backup " + std::string(nameOf(r.fileBackupStatus)) + ": " + count(r.copiedFiles) + " copied, " +
      count(r.failedFiles) + " failed.");
  add("Exports saved: " + count(r.midiExported) + " MIDI, " + count(r.sysexExported) + " SysEx, " +
      count(r.rawExported) + " raw unsupported files.");
  if (r.kseqAttempted != 0) {
    add("KSEQ conversion attempted: " + count(r.kseqConverted) + "/" + count(r.kseqAttempted) + " converted, " +
        count(r.kseqPreservedRaw) + " raw preserved.");
  }
  // The MIDI line counts low-confidence files with the failed ones as not exported. For example,
  // with 5 Kxx files found, 3 successful, 1 failed and 1 low confidence, it reads "3/5 Kxx file(s)
  // exported; 2 not exported."
  if (r.midiDecode.attempted) {
    add("Experimental MIDI export: " + count(r.midiDecode.successful) + "/" + count(r.midiDecode.kxxFilesFound) +
        " Kxx file(s) exported; " + count(r.midiDecode.failed + r.midiDecode.lowConfidence) + " not exported.");
  }
  if (r.songDecode) {
    add("Songs decoded: " + count(r.songDecode->exported) + " exported as MIDI (" +
        count(r.songDecode->unverifiedRulesUsed) + " decoded, unverified rules used); " +
        count(r.songDecode->failed) + " not exported.");
  }
  std::string raw = "Raw image status: " + rawImageStatusText(r.rawImageStatus);
  // The failure reason is added after " - " only when it is not empty.
  if (!r.rawImageFailureReason.empty()) raw += " - " + r.rawImageFailureReason;
  add(std::move(raw));
  for (const std::string& line : r.messages) add(line);
  return messages;
}

}  // namespace vexmoor::app
