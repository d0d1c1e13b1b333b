/*
 * Turns an action's finished ActionOutcome into the PackageResult returned to the caller and into
 * the report's backup record, then queues the finishing writes on the StepQueue. planFinish copies
 * counts and lists from the outcome and derives the SysEx and full-export summaries through the
 * helpers above it. It fills the result before recording the backup, and records the backup before
 * rendering either report, so both reports show the new record. Each write gets a handler that
 * only notes a failure on the queue, so the later writes stay queued and are still tried.
 */
#include "package_step_queue.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/shown_text.hpp"
#include "vexmoor/export/export_package_texts.hpp"
#include "vexmoor/export/manifest.hpp"
#include "vexmoor/export/report_text.hpp"
#include "vexmoor/export/session_log.hpp"

// The finishing step every action ends with: its outcome goes into the
// report's backup record, then the text report, the JSON report, the log
// and the manifest are written, in that order. A failed write fails the
// action once the others have been tried.
namespace vexmoor::package_detail {
namespace {

// Collects the scanned part of each source entry in request order for the SysEx summary; an empty
// request gives an empty list.
std::vector<ScannedFile> scannedFilesOf(const std::vector<SourceEntry>& entries) {
  std::vector<ScannedFile> files;
  files.reserve(entries.size());
  for (const SourceEntry& entry : entries) files.push_back(entry.scanned);
  return files;
}

// A package action exports no embedded SysEx, so that option is pinned at zero; the other options
// come straight from the outcome's voice-sound and SysEx counters.
SysexSummary packageSysexSummary(const std::vector<ScannedFile>& files, const ActionOutcome& outcome) {
  SysexSummaryOptions options;
  options.embeddedSysExExported = 0;
  options.voiceSoundConverted = outcome.voiceSoundConverted;
  options.unsupportedVoiceSound = outcome.unsupportedVoiceSound;
  options.exported = outcome.sysexExported;
  options.files = outcome.sysexFiles;
  return summarizeSysex(files, options);
}

FullExportSummary packageFullExport(const PackageActionRequest& request, const ActionOutcome& outcome) {
  FullExportInput input;
  // Counts every source file in the request, whether or not this action touched it.
  input.sourceFilesScanned = request.sourceFiles.size();

  // Attempted MIDI is the KSEQ attempts plus the exported MIDI files: with 3 KSEQ attempts and 5
  // exported files, 8 are reported as attempted.
  input.midi.attempted = outcome.kseqAttempted + outcome.midiExported;
  input.midi.exported = outcome.midiExported;
  // Low-confidence decodes are counted as failures alongside outright decode failures.
  input.midi.failed = outcome.midiDecode.failed + outcome.midiDecode.lowConfidence;
  for (const KxxExportedFile& file : outcome.midiDecode.exportedFiles) {
    // Each decoded file is listed with kind "midi", and the name of its confidence stands as its
    // outcome.
    input.midi.files.push_back({file.source, file.midi, "midi", std::string(nameOf(file.confidence)), file.warnings});
  }
  // Song decoding is optional; when present, its failures add to the MIDI failures, and only songs
  // that produced a MIDI file are listed, with kind "song".
  if (outcome.songDecode) {
    input.midi.failed += outcome.songDecode->failed;
    for (const SongExportedFile& file : outcome.songDecode->files) {
      if (file.midi) input.midi.files.push_back({file.source, *file.midi, "song", file.outcome, {}});
    }
  }

  std::vector<CounterFileRecord> bankFiles;
  // One record per exported bank; the same list goes into both the SysEx and the voice-sound
  // counters below.
  for (const ExportedBankRecord& bank : outcome.sysexFiles) {
    bankFiles.push_back({bank.source, bank.sysex, bank.blockType, bank.confidence, bank.warnings});
  }
  // The fourth counter is always zero for both families here.
  input.sysex = {outcome.voiceSoundAttempted, outcome.sysexExported, outcome.unsupportedVoiceSound, 0, bankFiles};
  input.voiceSound = {outcome.voiceSoundAttempted, outcome.voiceSoundConverted, outcome.unsupportedVoiceSound, 0,
                      bankFiles};
  // Families this action never runs are reported as empty counters. Raw exports set attempted
  // equal to exported, so no raw failure is ever reported.
  input.performance = emptyCounters();
  input.system = emptyCounters();
  input.raw = emptyCounters();
  input.raw.attempted = outcome.rawExported;
  input.raw.exported = outcome.rawExported;
  input.readySysExFiles = 0;
  input.embeddedSysExExported = 0;
  // A missing debug-file list is reported as an empty one.
  input.debugFilesWritten = outcome.debugFilesWritten.value_or(std::vector<std::string>{});
  // The only warning states that families other than this action's were not run.
  input.warnings = {"Single-purpose " + std::string(nameOf(request.action)) + " action; unrelated export families were not run."};
  return summarizeFullExport(input);
}

// Overwrites the backup record's fields from the outcome and from the already filled result. It
// reads result.fileBackupStatus, sysexExport and fullExport, so those must be set before it is
// called.
void recordInBackup(BackupRecord& backup, const PackageActionRequest& request, const ActionOutcome& outcome,
                    const PackageResult& result) {
  backup.backupFolderName = request.backupFolderName;
  backup.fileBackup = FileBackupRecord{result.fileBackupStatus, outcome.copiedFiles, outcome.failedFiles};
  // An empty failure reason is stored as no reason at all, so a blank reason is never recorded.
  backup.rawImage = RawImageRecord{outcome.rawImageStatus, outcome.rawImageFilename,
                                   outcome.rawImageFailureReason.empty()
                                       ? std::nullopt
                                       : std::optional<std::string>(outcome.rawImageFailureReason)};
  backup.exports = ExportsRecord{outcome.midiExported, outcome.sysexExported, outcome.rawExported};
  backup.sysexExport = result.sysexExport;
  backup.fullExport = result.fullExport;
  backup.kseq = KseqRecord{outcome.kseqAttempted, outcome.kseqConverted, outcome.kseqPreservedRaw,
                           outcome.kseqFailures};
  backup.midiDecode = outcome.midiDecode;
  backup.songDecode = outcome.songDecode;
  backup.packagePathChanges = outcome.packagePathChanges;
}

}  // namespace

// The result is filled first because recordInBackup reads its status and summaries.
void planFinish(const PackageActionRequest& request, ActionOutcome& outcome, ReportRecord& report,
                PackageResult& result, StepQueue& queue) {
  const std::vector<ScannedFile> files = scannedFilesOf(request.sourceFiles);
  result.backupFolderName = request.backupFolderName;
  // The status is derived from the copied and failed lists, not copied from the outcome.
  result.fileBackupStatus = fileBackupStatus(outcome.copiedFiles, outcome.failedFiles);
  result.copiedFiles = outcome.copiedFiles;
  result.failedFiles = outcome.failedFiles;
  result.rawImageStatus = outcome.rawImageStatus;
  result.rawImageFilename = outcome.rawImageFilename;
  result.rawImageFailureReason = outcome.rawImageFailureReason;
  result.midiExported = outcome.midiExported;
  result.sysexExported = outcome.sysexExported;
  // Only the report part of the SysEx summary is kept in the result.
  result.sysexExport = packageSysexSummary(files, outcome).report;
  result.fullExport = packageFullExport(request, outcome);
  result.rawExported = outcome.rawExported;
  result.kseqAttempted = outcome.kseqAttempted;
  result.kseqConverted = outcome.kseqConverted;
  result.kseqPreservedRaw = outcome.kseqPreservedRaw;
  result.kseqFailures = outcome.kseqFailures;
  result.midiDecode = outcome.midiDecode;
  result.songDecode = outcome.songDecode;
  result.messages = outcome.messages;
  result.packagePathChanges = outcome.packagePathChanges;

  // Creates an empty backup record when the report has none, so the recording below always has a
  // target.
  if (!report.backup) report.backup.emplace();
  recordInBackup(*report.backup, request, outcome, result);
  // Backup actions keep the report as recorded; export actions pass it through describeForExport
  // before either report is rendered.
  if (request.action != PackageAction::backup) describeForExport(report);

  // Every line shown as one line: a file name in a message cannot forge another.
  std::vector<std::string> logLines;
  // Session log lines come first, then this action's own messages.
  for (const std::string& line : request.sessionLog) logLines.push_back(shownText(line));
  for (const std::string& line : outcome.messages) logLines.push_back(shownText(line));
  // The manifest is built once from the request and the finished outcome, before any write is
  // queued.
  const Json manifest = buildManifest(request.sourceFiles, outcome, request.action, request.backupFolderName,
                                      request.now);

  // On a full disk the smaller files may still fit: every one is tried, and
  // the action fails naming the first that was not written.
  const auto attempt = [&queue](std::string path, std::string content) {
    // The handler runs only when the write completes, after this call has returned, so it holds
    // its own copy of the path for the message.
    queue.pushWrite(path, std::move(content), [&queue, path](StepOutcome&& outcome) {
      // A failed write only notes its failure. The first note, such as "reports/disk_report.json
      // not written: " followed by the step's message, is the one reported once the queue has
      // drained.
      if (!outcome.done) queue.failAfterQueued(path + " not written: " + outcome.message);
    });
  };
  // The queue performs these four writes in the order they are pushed here.
  attempt("reports/disk_report.txt", reportText(report));
  attempt("reports/disk_report.json", reportJson(report));
  attempt("logs/session_log.txt", joinLines(logLines));
  attempt("manifest.json", jsonText(manifest, 2));
}

}  // namespace vexmoor::package_detail
