#include "interface_json.hpp"
#include "log_messages.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/export/package_action.hpp"

namespace vexmoor::app {
namespace {

// No mode given means file mode, as in a package request.
std::optional<BackupMode> modeOf(std::string_view mode) {
  return mode.empty() ? BackupMode::file : parseBackupMode(mode);
}

std::string count(std::size_t n) { return std::to_string(n); }

}  // namespace

Reply actionStartMessages(std::string_view action, std::string_view mode) {
  return guarded([&] {
    const std::optional<PackageAction> known = parsePackageAction(action);
    if (!known) return Reply::failure("action: no action \"" + std::string(action) + "\"");
    const std::optional<BackupMode> backupMode = modeOf(mode);
    if (!backupMode) return Reply::failure("mode: no mode \"" + std::string(mode) + "\"");
    Json messages = Json::array();
    if (*known == PackageAction::backup) {
      messages.push_back(fixedMessage(*backupMode == BackupMode::file
                                          ? "Backup started in File Backup mode."
                                          : "Backup started in File Backup + Raw Image mode."));
    } else if (*backupMode == BackupMode::filePlusRaw) {
      return Reply::failure("mode: file-plus-raw applies to backup only; exports always run in file mode");
    }
    return answer(messages);
  });
}

Reply packageMessages(std::string_view packageResultJson, std::string_view packagePath) {
  return guarded([&] {
    const auto result = json::read<PackageResult>("packageResult", packageResultJson);
    if (!result) return Reply::failure(result.errorText());
    const PackageResult& r = *result;
    Json messages = Json::array();
    const auto add = [&messages](std::string text) { messages.push_back(fixedMessage(std::move(text))); };
    add("Backup complete: " + std::string(packagePath) + ".");
    add("File backup " + std::string(nameOf(r.fileBackupStatus)) + ": " + count(r.copiedFiles) + " copied, " +
        count(r.failedFiles) + " failed.");
    add("Exports saved: " + count(r.midiExported) + " MIDI, " + count(r.sysexExported) + " SysEx, " +
        count(r.rawExported) + " raw unsupported files.");
    if (r.kseqAttempted != 0) {
      add("KSEQ conversion attempted: " + count(r.kseqConverted) + "/" + count(r.kseqAttempted) + " converted, " +
          count(r.kseqPreservedRaw) + " raw preserved.");
    }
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
    if (!r.rawImageFailureReason.empty()) raw += " - " + r.rawImageFailureReason;
    add(std::move(raw));
    for (const std::string& line : r.messages) add(line);
    return answer(messages);
  });
}

}  // namespace vexmoor::app
