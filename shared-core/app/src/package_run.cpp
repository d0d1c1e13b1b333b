/*
 * Turns a typed package request into a step machine the caller drives: next() gives the current
 * step, and complete() answers it with an outcome. The constructor first checks the request's own
 * rules; when one is broken, or building the action throws, it keeps a single failed step that
 * next() keeps returning and complete() ignores. Otherwise actionRequest moves the request into a
 * PackageActionRequest that already holds the report, and PackageSteps runs the steps. The folder
 * name helpers pass straight through to the export layer.
 */
#include "vexmoor/app/package.hpp"

#include <exception>
#include <optional>
#include <utility>

#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/export/report_for_source.hpp"

namespace vexmoor::app {
namespace {

// The report's backup record while a backup has copied nothing yet.
BackupRecord provisionalBackupRecord(BackupMode mode) {
  BackupRecord record;
  // Running with zero counts, so the first report shows a backup in progress with nothing copied
  // yet.
  record.fileBackup = FileBackupRecord{FileBackupStatus::running, 0, 0};
  const RawImagePlan raw = rawImagePlan(mode);
  record.rawImage = RawImageRecord{raw.status, std::nullopt, raw.reason};
  record.exports = ExportsRecord{};
  return record;
}

// The rules a request must keep before the action starts; the reason of
// the first one it breaks.
std::optional<std::string> requestRuleBroken(const PackageRequest& request) {
  // Only the backup action may use file-plus-raw; the two export actions refuse any mode but file.
  if (request.action != PackageAction::backup && request.mode != BackupMode::file) {
    return std::string("request.mode: the MIDI and voice SysEx exports run in file mode only");
  }
  if (request.backupFolderName.empty()) return std::string("request.backupFolderName: the package folder needs a name");
  // Indices are bounded here, so actionRequest can index sourceFiles directly.
  for (const std::size_t index : request.entriesWithoutData) {
    if (index >= request.files.size()) return "request.entriesWithoutData: no entry " + std::to_string(index);
  }
  return std::nullopt;
}

PackageActionRequest actionRequest(PackageRequest request) {
  PackageActionRequest action;
  action.action = request.action;
  action.mode = request.mode;
  action.backupFolderName = std::move(request.backupFolderName);
  action.imageFileName = std::move(request.imageFileName);
  action.sessionLog = std::move(request.sessionLog);
  action.now = request.now;
  const std::optional<BackupRecord> summary =
      action.action == PackageAction::backup ? std::optional(provisionalBackupRecord(action.mode)) : request.lastPackage;
  // The report is built from request.files before the loop below moves those files out.
  action.report = buildReportRecord(request.source, request.files, summary, isoUtcText(action.now));
  action.sourceFiles.reserve(request.files.size());
  for (ScannedFile& file : request.files) action.sourceFiles.push_back(SourceEntry{std::move(file), true});
  // Each index was already bounded by requestRuleBroken, so none reaches past sourceFiles.
  for (const std::size_t index : request.entriesWithoutData) action.sourceFiles[index].hasData = false;
  return action;
}

PackageStep failedStep(std::string reason) {
  PackageStep step;
  step.kind = StepKind::failed;
  step.failure = std::move(reason);
  return step;
}

}  // namespace

struct PackageRun::Machine {
  std::optional<PackageSteps> steps;
  PackageStep refusal;  // the only step of a request that broke the rules
};

PackageRun::PackageRun(PackageRequest request) : machine_(std::make_unique<Machine>()) {
  if (std::optional<std::string> broken = requestRuleBroken(request)) {
    machine_->refusal = failedStep(std::move(*broken));
    return;
  }
  try {
    machine_->steps.emplace(actionRequest(std::move(request)));
  } catch (const std::exception& error) {
    // An allocation that fails on a huge request ends the run, not the program.
    machine_->steps.reset();
    machine_->refusal = failedStep(std::string("internal error: ") + error.what());
  }
}

PackageRun::PackageRun(PackageRun&&) noexcept = default;
PackageRun& PackageRun::operator=(PackageRun&&) noexcept = default;
PackageRun::~PackageRun() = default;

const PackageStep& PackageRun::next() {
  // A refused run has no steps and returns its one failed step on every call.
  if (!machine_->steps) return machine_->refusal;
  return machine_->steps->next();
}

void PackageRun::complete(StepOutcome outcome) {
  // A refused run ignores outcomes, so it never leaves its failed step.
  if (!machine_->steps) return;
  machine_->steps->next();  // complete() answers the step next() gives, asked for or not
  machine_->steps->complete(std::move(outcome));
}

const ReportRecord* PackageRun::report() const {
  // A refused run has no report, only its failure reason.
  if (!machine_->steps) return nullptr;
  return &machine_->steps->report();
}

std::string packageFolderName(std::int64_t now) { return vexmoor::packageFolderName(now); }

std::string packageFolderCandidate(std::string_view name, int attempt) {
  return vexmoor::packageFolderCandidate(name, attempt);
}

}  // namespace vexmoor::app
