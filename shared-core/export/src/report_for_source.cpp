/*
 * Assembles a report record for scanned source files and adds warnings drawn from each file's
 * image damage and detection results. buildReportRecord adds a SysEx summary when the caller's
 * backup record has none, and creates the backup record if needed. It then hands everything to
 * buildReport.
 */
#include "vexmoor/export/report_for_source.hpp"

#include <utility>

#include "vexmoor/export/summary_terms.hpp"
#include "vexmoor/export/sysex_summary.hpp"

namespace vexmoor {

std::vector<std::string> reportWarnings(const std::vector<ScannedFile>& files) {
  std::vector<std::string> warnings;
  for (const auto& file : files) {
    // Image damage warnings are listed for every file that has an image entry, whatever its
    // detection result.
    if (file.imageEntry) {
      for (const ImageWarning& damage : file.imageEntry->warnings) warnings.push_back(file.path + ": " + damage.text);
    }
    const bool t01 = isT01Container(file);
    // A file that is supported and is not a T01 container gets no detection warning.
    if (!file.detection.unsupported && !t01) continue;
    // A KSEQ candidate gets this message even when it is also a T01 container.
    if (file.detection.type == DetectionType::kseqCandidate) {
      warnings.push_back(file.path + ": KSEQ candidate: MIDI conversion is planned but not implemented; a backup keeps it unchanged.");
    } else if (t01) {
      warnings.push_back(file.path +
                         ": MIDI export unavailable. Next decoder step: implement .T01 marker extraction for "
                         "SY80_SEQALL / COM-KSEQ / SY1_SEQ, then decode events to Standard MIDI.");
    } else {
      warnings.push_back(file.path + ": " + file.detection.label + " is unsupported; a backup keeps it as raw data.");
    }
  }
  return warnings;
}

ReportRecord buildReportRecord(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                               std::optional<BackupRecord> backup, std::string generatedAt) {
  std::vector<std::string> warnings = reportWarnings(files);
  // A summary already in the backup record is kept, and with no files nothing is added.
  if (!files.empty() && !(backup && backup->sysexExport)) {
    // Uses the backup's count of exported SysEx files when it has an exports record, and zero
    // otherwise.
    const std::size_t exported = backup && backup->exports ? backup->exports->sysexFiles : 0;
    if (!backup) backup.emplace();
    backup->sysexExport = summarizeSysex(files, exported).report;
  }
  return buildReport(std::move(source), std::move(files), std::move(warnings), std::move(backup),
                     std::move(generatedAt));
}

}  // namespace vexmoor
