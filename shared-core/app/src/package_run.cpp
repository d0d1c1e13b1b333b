#include "vexmoor/app/package.hpp"

#include <cstdio>
#include <optional>
#include <variant>

#include "json_io.hpp"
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

// The action's request from the front end's JSON, or why it does not read.
std::variant<PackageActionRequest, std::string> readRequest(std::string_view text) {
  JsonReader in(text, "request");
  PackageActionRequest request;
  const std::string action = in.text("action");
  const std::string mode = in.optionalText("mode").value_or("file");
  request.backupFolderName = in.text("backupFolderName");
  const std::optional<SourceRecord> source = in.optionalRecord<SourceRecord>("source");
  std::vector<ScannedFile> files = in.records<ScannedFile>("files");
  const std::vector<std::size_t> withoutData = in.optionalIndices("entriesWithoutData");
  request.imageFileName = in.optionalText("imageFileName");
  request.sessionLog = in.texts("sessionLog");
  const std::optional<BackupRecord> lastPackage = in.optionalRecord<BackupRecord>("lastPackage");
  request.now = in.integer("now");
  if (in.failed()) return in.error();

  const std::optional<PackageAction> parsedAction = parsePackageAction(action);
  if (!parsedAction) {
    return "request.action: unknown package action \"" + action + "\" (expected backup, midi or voice-sysex)";
  }
  const std::optional<BackupMode> parsedMode = parseBackupMode(mode);
  if (!parsedMode) return "request.mode: unknown mode \"" + mode + "\" (expected file or file-plus-raw)";
  if (*parsedAction != PackageAction::backup && *parsedMode != BackupMode::file) {
    return "request.mode: the MIDI and voice SysEx exports run in file mode only";
  }
  if (request.backupFolderName.empty()) return "request.backupFolderName: the package folder needs a name";
  for (const std::size_t index : withoutData) {
    if (index >= files.size()) return "request.entriesWithoutData: no entry " + std::to_string(index);
  }
  request.action = *parsedAction;
  request.mode = *parsedMode;

  const std::optional<BackupRecord> summary =
      request.action == PackageAction::backup ? std::optional(provisionalBackupRecord(request.mode)) : lastPackage;
  request.report = buildReportRecord(source, files, summary, isoUtcText(request.now));
  for (ScannedFile& file : files) request.sourceFiles.push_back(SourceEntry{std::move(file), true});
  for (const std::size_t index : withoutData) request.sourceFiles[index].hasData = false;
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

// A driver's answer for a step; an answer that does not read fails the step.
StepOutcome readOutcome(std::string_view text, ByteSpan bytes) {
  JsonReader in(text, "outcome");
  const bool done = in.boolean("done");
  const std::string message = in.optionalText("message").value_or("");
  if (in.failed()) return StepOutcome::failedWith("The step's outcome could not be read: " + in.error());
  if (!done) return StepOutcome::failedWith(message.empty() ? "The step failed." : message);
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
  auto request = readRequest(requestJson);
  if (auto* error = std::get_if<std::string>(&request)) {
    machine_->requestError = std::move(*error);
  } else {
    machine_->steps.emplace(std::move(std::get<PackageActionRequest>(request)));
  }
}

PackageRun::PackageRun(PackageRun&&) noexcept = default;
PackageRun& PackageRun::operator=(PackageRun&&) noexcept = default;
PackageRun::~PackageRun() = default;

const std::string& PackageRun::next() {
  Machine& m = *machine_;
  if (m.fresh) return m.current;
  if (!m.steps) {
    m.current = compactJson({{"kind", "failed"}, {"failure", m.requestError}});
  } else {
    m.current = compactJson(stepJson(m.steps->next()));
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
  return compactJson(toJson(machine_->steps->report()));
}

}  // namespace vexmoor::app
