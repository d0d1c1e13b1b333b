/*
 * Drives a package run for the front end one step at a time, as JSON. The constructor reads the
 * request, taking source and files from a LoadedSource when one is given. next() answers the
 * current step, stepBytes() gives that step's raw bytes, and complete() hands back the driver's
 * outcome so that the following next() moves on. A request that does not read leaves no run, and
 * next() then keeps answering a failed step with the reason.
 */
#include "vexmoor/app/json.hpp"

#include <exception>
#include <optional>
#include <variant>

#include "interface_json.hpp"
#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/app/package_records.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor::app::json {
namespace {

// Merges several lambdas into one visitor for std::visit.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The typed request from the front end's JSON, or why it does not read.
// With a loaded source the request names no source or files: they are its.
std::variant<PackageRequest, std::string> readRequest(std::string_view text, const LoadedSource* loaded) {
  const Result<Json> json = parseJsonText(text);
  if (!json) return "request: " + json.errorText();
  if (!json->is_object()) return std::string("request: expected an object");
  // Without a loaded source a request with no files would make an empty
  // package as if the source had none.
  if (loaded == nullptr && !json->contains("files")) return std::string("request.files: missing");
  Result<PackageRequestRecord> read = fromJson<PackageRequestRecord>(*json);
  if (!read) return "request." + read.errorText();

  const Result<PackageAction> action = namedValue<PackageAction>(
      read->action, "request.action: unknown package action \"" + read->action + "\" (expected backup, midi or voice-sysex)");
  if (!action) return action.errorText();
  const std::string modeName = read->mode.value_or("file");
  const Result<BackupMode> mode =
      namedValue<BackupMode>(modeName, "request.mode: unknown mode \"" + modeName + "\" (expected file or file-plus-raw)");
  if (!mode) return mode.errorText();

  PackageRequest request;
  request.action = *action;
  request.mode = *mode;
  request.backupFolderName = std::move(read->backupFolderName);
  // With a loaded source, its source and files win over anything the request holds.
  request.source = loaded != nullptr ? loaded->source() : std::move(read->source);
  request.files = loaded != nullptr ? loaded->files() : std::move(read->files);
  request.entriesWithoutData = std::move(read->entriesWithoutData);
  request.imageFileName = std::move(read->imageFileName);
  request.sessionLog = std::move(read->sessionLog);
  request.lastPackage = std::move(read->lastPackage);
  request.now = read->now;
  return request;
}

// The step as the driver reads it.
StepRecord stepRecord(const PackageStep& step) {
  switch (step.kind) {
    case StepKind::readEntry:
      return ReadEntryStep{step.entryIndex};
    case StepKind::write:
      return std::visit(Overloaded{
                            [&](const std::string& text) -> StepRecord { return WriteTextStep{step.relativePath, text}; },
                            [&](const Bytes& bytes) -> StepRecord { return WriteBytesStep{step.relativePath, bytes.size()}; },
                            [&](const EntryContent& entry) -> StepRecord {
                              return WriteEntryStep{step.relativePath, entry.index};
                            },
                            [&](const ImageFileContent&) -> StepRecord { return WriteImageStep{step.relativePath}; },
                        },
                        step.data);
    case StepKind::progress:
      return ProgressStep{step.progress};
    case StepKind::finished:
      // A finished step that has no result reports a default PackageResult.
      return FinishedStep{step.result.value_or(PackageResult{})};
    case StepKind::failed:
      break;
  }
  // A failed step, and any kind not listed above, becomes a failed step carrying the step's
  // failure text.
  return FailedStep{step.failure};
}

// A driver's answer for a step; an answer that does not read fails the step.
StepOutcome readOutcome(std::string_view text, ByteSpan bytes) {
  const Result<Json> json = parseJsonText(text);
  if (!json || !json->is_object()) {
    return StepOutcome::failedWith("The step's outcome could not be read: expected an object");
  }
  const Result<OutcomeRecord> outcome = fromJson<OutcomeRecord>(*json);
  if (!outcome) return StepOutcome::failedWith("The step's outcome could not be read: " + outcome.errorText());
  // When the driver reports done as false, the step fails with the driver's own message, or with a
  // generic one when it gives none.
  if (!outcome->done) return StepOutcome::failedWith(outcome->message.value_or("The step failed."));
  // The bytes are copied, so the caller's span may be released once complete returns.
  return StepOutcome::read(Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

// run is empty when the request did not read, and requestError then says why. fresh is true while
// current holds a step that has not yet been completed.
struct PackageRun::Machine {
  std::optional<app::PackageRun> run;
  std::string requestError;
  std::string current;  // the JSON of the step next() answers
  bool fresh = false;
};

PackageRun::PackageRun(std::string_view requestJson) : PackageRun(requestJson, nullptr) {}

PackageRun::PackageRun(std::string_view requestJson, const LoadedSource& loaded)
    : PackageRun(requestJson, &loaded) {}

// Both public constructors delegate here; a null loaded means the request must name its own source
// and files.
PackageRun::PackageRun(std::string_view requestJson, const LoadedSource* loaded)
    : machine_(std::make_unique<Machine>()) {
  try {
    auto request = readRequest(requestJson, loaded);
    if (auto* error = std::get_if<std::string>(&request)) {
      machine_->requestError = std::move(*error);
    } else {
      machine_->run.emplace(std::move(std::get<PackageRequest>(request)));
    }
  } catch (const std::exception& error) {
    // An allocation that fails on a huge request ends the run, not the page.
    machine_->run.reset();
    machine_->requestError = std::string("internal error: ") + error.what();
  }
}

PackageRun::PackageRun(PackageRun&&) noexcept = default;
PackageRun& PackageRun::operator=(PackageRun&&) noexcept = default;
PackageRun::~PackageRun() = default;

const std::string& PackageRun::next() {
  Machine& m = *machine_;
  // Repeated calls before complete() return the same step without advancing the run.
  if (m.fresh) return m.current;
  if (!m.run) {
    m.current = compact(FailedStep{m.requestError});
  } else {
    m.current = compact(stepRecord(m.run->next()));
  }
  m.fresh = true;
  return m.current;
}

ByteSpan PackageRun::stepBytes() const {
  if (!machine_->run) return {};
  // Bytes exist only when the step that run->next() gives is a write step whose data is Bytes; any
  // other step gives an empty span.
  const PackageStep& step = machine_->run->next();
  if (step.kind != StepKind::write) return {};
  const Bytes* bytes = std::get_if<Bytes>(&step.data);
  return bytes != nullptr ? ByteSpan(*bytes) : ByteSpan();
}

void PackageRun::complete(std::string_view outcomeJson, ByteSpan bytes) {
  Machine& m = *machine_;
  // Without a run there is nothing to complete, and fresh stays set, so next() keeps returning its
  // failed step.
  if (!m.run) return;
  m.run->complete(readOutcome(outcomeJson, bytes));
  // Clearing fresh makes the next call to next() build the following step.
  m.fresh = false;
}

std::string PackageRun::report() const {
  const ReportRecord* report = machine_->run ? machine_->run->report() : nullptr;
  // When there is no run, or the run has no report yet, the answer is the JSON text null.
  if (report == nullptr) return "null";
  return compact(*report);
}

}  // namespace vexmoor::app::json
