#include "vexmoor/app/package.hpp"

#include <cstdio>
#include <optional>
#include <variant>

#include "interface_json.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/package_steps.hpp"
#include "vexmoor/export/report_for_source.hpp"

namespace vexmoor::app {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The report's backup record while a backup has copied nothing yet.
BackupRecord provisionalBackupRecord(BackupMode mode) {
  BackupRecord record;
  record.fileBackup = FileBackupRecord{"running", 0, 0};
  const RawImagePlan raw = rawImagePlan(mode);
  record.rawImage = RawImageRecord{raw.status, std::nullopt, raw.reason};
  record.exports = ExportsRecord{};
  return record;
}

// What a front end hands over to start an action.
struct RequestFields {
  std::string action;
  std::optional<std::string> mode;
  std::string backupFolderName;
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;
  std::vector<std::size_t> entriesWithoutData;
  std::optional<std::string> imageFileName;
  std::vector<std::string> sessionLog;
  std::optional<BackupRecord> lastPackage;
  std::int64_t now = 0;
};

// The action's request from the front end's JSON, or why it does not read.
std::variant<PackageActionRequest, std::string> readRequest(std::string_view text) {
  const Result<Json> json = parseJsonText(text);
  if (!json) return "request: " + json.errorText();
  if (!json->is_object()) return std::string("request: expected an object");
  RequestFields in;
  JsonFields fields(*json);
  fields.required("action", in.action);
  fields.optional("mode", in.mode);
  fields.required("backupFolderName", in.backupFolderName);
  fields.optional("source", in.source);
  fields.required("files", in.files);
  fields.optional("entriesWithoutData", in.entriesWithoutData);
  fields.optional("imageFileName", in.imageFileName);
  fields.required("sessionLog", in.sessionLog);
  fields.optional("lastPackage", in.lastPackage);
  fields.required("now", in.now);
  const Result<RequestFields> read = fields.result(std::move(in));
  if (!read) return "request." + read.errorText();

  const std::optional<PackageAction> action = parsePackageAction(read->action);
  if (!action) {
    return "request.action: unknown package action \"" + read->action + "\" (expected backup, midi or voice-sysex)";
  }
  const std::string modeName = read->mode.value_or("file");
  const std::optional<BackupMode> mode = parseBackupMode(modeName);
  if (!mode) return "request.mode: unknown mode \"" + modeName + "\" (expected file or file-plus-raw)";
  if (*action != PackageAction::backup && *mode != BackupMode::file) {
    return std::string("request.mode: the MIDI and voice SysEx exports run in file mode only");
  }
  if (read->backupFolderName.empty()) return std::string("request.backupFolderName: the package folder needs a name");
  for (const std::size_t index : read->entriesWithoutData) {
    if (index >= read->files.size()) return "request.entriesWithoutData: no entry " + std::to_string(index);
  }

  PackageActionRequest request;
  request.action = *action;
  request.mode = *mode;
  request.backupFolderName = read->backupFolderName;
  request.imageFileName = read->imageFileName;
  request.sessionLog = read->sessionLog;
  request.now = read->now;
  const std::optional<BackupRecord> summary =
      request.action == PackageAction::backup ? std::optional(provisionalBackupRecord(request.mode)) : read->lastPackage;
  request.report = buildReportRecord(read->source, read->files, summary, isoUtcText(request.now));
  for (const ScannedFile& file : read->files) request.sourceFiles.push_back(SourceEntry{file, true});
  for (const std::size_t index : read->entriesWithoutData) request.sourceFiles[index].hasData = false;
  return request;
}

std::string stepKindName(StepKind kind) {
  switch (kind) {
    case StepKind::readEntry:
      return "readEntry";
    case StepKind::write:
      return "write";
    case StepKind::progress:
      return "progress";
    case StepKind::finished:
      return "finished";
    case StepKind::failed:
      return "failed";
  }
  return "failed";
}

Json stepJson(const PackageStep& step) {
  Json json = Json::object();
  json["kind"] = stepKindName(step.kind);
  switch (step.kind) {
    case StepKind::readEntry:
      json["entryIndex"] = step.entryIndex;
      break;
    case StepKind::write:
      json["path"] = step.relativePath;
      std::visit(Overloaded{
                     [&](const std::string& text) {
                       json["content"] = "text";
                       json["text"] = text;
                     },
                     [&](const Bytes& bytes) {
                       json["content"] = "bytes";
                       json["size"] = bytes.size();
                     },
                     [&](const EntryContent& entry) {
                       json["content"] = "entry";
                       json["entryIndex"] = entry.index;
                     },
                     [&](const ImageFileContent&) { json["content"] = "image"; },
                 },
                 step.data);
      break;
    case StepKind::progress:
      json["progress"] = toJson(step.progress);
      break;
    case StepKind::finished:
      json["result"] = step.result ? toJson(*step.result) : Json::object();
      break;
    case StepKind::failed:
      json["failure"] = step.failure;
      break;
  }
  return json;
}

struct Outcome {
  bool done = false;
  std::optional<std::string> message;
};

// A driver's answer for a step; an answer that does not read fails the step.
StepOutcome readOutcome(std::string_view text, ByteSpan bytes) {
  const Result<Json> json = parseJsonText(text);
  if (!json || !json->is_object()) {
    return StepOutcome::failedWith("The step's outcome could not be read: expected an object");
  }
  Outcome in;
  JsonFields fields(*json);
  fields.required("done", in.done);
  fields.optional("message", in.message);
  const Result<Outcome> outcome = fields.result(std::move(in));
  if (!outcome) return StepOutcome::failedWith("The step's outcome could not be read: " + outcome.errorText());
  if (!outcome->done) return StepOutcome::failedWith(outcome->message.value_or("The step failed."));
  return StepOutcome::read(Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

struct PackageRun::Machine {
  std::optional<PackageSteps> steps;
  std::string requestError;
  std::string current;  // the JSON of the step next() answers
  bool fresh = false;
};

PackageRun::PackageRun(std::string_view requestJson) : machine_(std::make_unique<Machine>()) {
  try {
    auto request = readRequest(requestJson);
    if (auto* error = std::get_if<std::string>(&request)) {
      machine_->requestError = std::move(*error);
    } else {
      machine_->steps.emplace(std::move(std::get<PackageActionRequest>(request)));
    }
  } catch (const std::exception& error) {
    // An allocation that fails on a huge request ends the run, not the page.
    machine_->steps.reset();
    machine_->requestError = std::string("internal error: ") + error.what();
  }
}

PackageRun::PackageRun(PackageRun&&) noexcept = default;
PackageRun& PackageRun::operator=(PackageRun&&) noexcept = default;
PackageRun::~PackageRun() = default;

const std::string& PackageRun::next() {
  Machine& m = *machine_;
  if (m.fresh) return m.current;
  if (!m.steps) {
    m.current = compact({{"kind", "failed"}, {"failure", m.requestError}});
  } else {
    m.current = compact(stepJson(m.steps->next()));
  }
  m.fresh = true;
  return m.current;
}

ByteSpan PackageRun::stepBytes() const {
  if (!machine_->steps) return {};
  const PackageStep& step = machine_->steps->next();
  if (step.kind != StepKind::write) return {};
  const Bytes* bytes = std::get_if<Bytes>(&step.data);
  return bytes != nullptr ? ByteSpan(*bytes) : ByteSpan();
}

void PackageRun::complete(std::string_view outcomeJson, ByteSpan bytes) {
  Machine& m = *machine_;
  if (!m.steps) return;
  m.steps->next();  // complete() answers the step next() gives, asked for or not
  m.steps->complete(readOutcome(outcomeJson, bytes));
  m.fresh = false;
}

std::string packageFolderName(std::int64_t now) {
  const UtcDateTime t = utcDateTime(now);
  char text[64];
  std::snprintf(text, sizeof text, "Vexmoor_%04lld-%02d-%02d_%02d-%02d-%02d", static_cast<long long>(t.year),
                t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::string PackageRun::report() const {
  if (!machine_->steps) return "null";
  return compact(toJson(machine_->steps->report()));
}

}  // namespace vexmoor::app
