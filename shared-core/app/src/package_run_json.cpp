/*
 * Exposes a package run to a JSON front end: the request text is read into a PackageRequest, each
 * step goes out as compact JSON, and each answer comes back as JSON text plus any bytes the driver
 * read. Reading names the field that fails; when a LoadedSource is given, the source and files
 * come from it, not from the text. PackageRunJson keeps a step's text until complete() is called,
 * so repeated next() calls return the same string. stepBytes hands over a write step's bytes,
 * which the step JSON gives only as a size.
 */
#include "vexmoor/app/package_json.hpp"

#include <exception>
#include <optional>
#include <variant>

#include "interface_json.hpp"
#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor::app {
namespace {

// Merges the lambdas given to std::visit below into one visitor; the deduction guide lets the
// braces name them without template arguments.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The request's fields as they are written, before the names are read.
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

// The typed request from the front end's JSON, or why it does not read.
// With a loaded source the request names no source or files: they are its.
std::variant<PackageRequest, std::string> readRequest(std::string_view text, const LoadedSource* loaded) {
  const Result<Json> json = parseJsonText(text);
  if (!json) return "request: " + json.errorText();
  if (!json->is_object()) return std::string("request: expected an object");
  RequestFields in;
  JsonFields fields(*json);
  fields.required("action", in.action);
  fields.optional("mode", in.mode);
  fields.required("backupFolderName", in.backupFolderName);
  // With a loaded source these two fields are not read, so any source or files in the text are
  // ignored.
  if (loaded == nullptr) {
    fields.optional("source", in.source);
    fields.required("files", in.files);
  }
  fields.optional("entriesWithoutData", in.entriesWithoutData);
  fields.optional("imageFileName", in.imageFileName);
  fields.required("sessionLog", in.sessionLog);
  fields.optional("lastPackage", in.lastPackage);
  fields.required("now", in.now);
  Result<RequestFields> read = fields.result(std::move(in));
  // Field failures get the "request." prefix before the reader's own text.
  if (!read) return "request." + read.errorText();

  const Result<PackageAction> action = namedValue<PackageAction>(
      read->action, "request.action: unknown package action \"" + read->action + "\" (expected backup, midi or voice-sysex)");
  if (!action) return action.errorText();
  // A missing mode means file mode.
  const std::string modeName = read->mode.value_or("file");
  const Result<BackupMode> mode =
      namedValue<BackupMode>(modeName, "request.mode: unknown mode \"" + modeName + "\" (expected file or file-plus-raw)");
  if (!mode) return mode.errorText();

  PackageRequest request;
  request.action = *action;
  request.mode = *mode;
  request.backupFolderName = std::move(read->backupFolderName);
  // The loaded source's records are copied into the request, so the run owns its own source and
  // files.
  request.source = loaded != nullptr ? loaded->source() : std::move(read->source);
  request.files = loaded != nullptr ? loaded->files() : std::move(read->files);
  request.entriesWithoutData = std::move(read->entriesWithoutData);
  request.imageFileName = std::move(read->imageFileName);
  request.sessionLog = std::move(read->sessionLog);
  request.lastPackage = std::move(read->lastPackage);
  request.now = read->now;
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
  // Reached only by a kind value outside the named cases, which goes out as failed.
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
                       // Byte content goes out only as its size; the bytes themselves are fetched
                       // through stepBytes.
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
      // A finished step without a result still sends an empty object under "result".
      json["result"] = step.result ? toJson(*step.result) : Json::object();
      break;
    case StepKind::failed:
      json["failure"] = step.failure;
      break;
  }
  return json;
}

// The driver's answer as written: whether the step was done, and an optional failure message.
struct Outcome {
  bool done = false;
  std::optional<std::string> message;
};

// A driver's answer for a step; an answer that does not read fails the step.
StepOutcome readOutcome(std::string_view text, ByteSpan bytes) {
  const Result<Json> json = parseJsonText(text);
  // Text that does not parse, or is not an object, fails the step instead of throwing out of
  // complete().
  if (!json || !json->is_object()) {
    return StepOutcome::failedWith("The step's outcome could not be read: expected an object");
  }
  Outcome in;
  JsonFields fields(*json);
  fields.required("done", in.done);
  fields.optional("message", in.message);
  const Result<Outcome> outcome = fields.result(std::move(in));
  if (!outcome) return StepOutcome::failedWith("The step's outcome could not be read: " + outcome.errorText());
  // done false fails the step with the driver's message, or with a generic one when there is none.
  if (!outcome->done) return StepOutcome::failedWith(outcome->message.value_or("The step failed."));
  // The bytes are copied, so the driver's buffer need not outlive the call.
  return StepOutcome::read(Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

struct PackageRunJson::Machine {
  std::optional<PackageRun> run;
  std::string requestError;
  // fresh stays true while current holds the text of a step not yet completed.
  std::string current;  // the JSON of the step next() answers
  bool fresh = false;
};

PackageRunJson::PackageRunJson(std::string_view requestJson) : PackageRunJson(requestJson, nullptr) {}

PackageRunJson::PackageRunJson(std::string_view requestJson, const LoadedSource& loaded)
    : PackageRunJson(requestJson, &loaded) {}

PackageRunJson::PackageRunJson(std::string_view requestJson, const LoadedSource* loaded)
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

PackageRunJson::PackageRunJson(PackageRunJson&&) noexcept = default;
PackageRunJson& PackageRunJson::operator=(PackageRunJson&&) noexcept = default;
PackageRunJson::~PackageRunJson() = default;

const std::string& PackageRunJson::next() {
  Machine& m = *machine_;
  // Until complete() clears fresh, the cached text is returned without asking the run again.
  if (m.fresh) return m.current;
  if (!m.run) {
    // A request that did not read answers as one failed step carrying the reason, every time.
    m.current = compact({{"kind", "failed"}, {"failure", m.requestError}});
  } else {
    m.current = compact(stepJson(m.run->next()));
  }
  m.fresh = true;
  return m.current;
}

ByteSpan PackageRunJson::stepBytes() const {
  if (!machine_->run) return {};
  // Asks the run for its current step; the span is empty for any step other than a write of Bytes,
  // and it views the run's own data.
  const PackageStep& step = machine_->run->next();
  if (step.kind != StepKind::write) return {};
  const Bytes* bytes = std::get_if<Bytes>(&step.data);
  return bytes != nullptr ? ByteSpan(*bytes) : ByteSpan();
}

void PackageRunJson::complete(std::string_view outcomeJson, ByteSpan bytes) {
  Machine& m = *machine_;
  // A request that did not read has no run, so its answers are dropped.
  if (!m.run) return;
  m.run->complete(readOutcome(outcomeJson, bytes));
  // Clearing fresh makes the following next() fetch and render the run's new step.
  m.fresh = false;
}

std::string PackageRunJson::report() const {
  const ReportRecord* report = machine_->run ? machine_->run->report() : nullptr;
  // A request that did not read, or a refused run, has no report, which goes out as the JSON
  // literal null.
  if (report == nullptr) return "null";
  return compact(toJson(*report));
}

}  // namespace vexmoor::app
