/*
 * Reads a LoadedSource from the front end's JSON arguments once and answers its queries as
 * Replies. If the source or files do not read, or reading throws, error_ keeps the reason and the
 * message and report queries answer that failure without touching the empty load. The report
 * queries read their own extra argument inside guarded, so a throw there becomes a failed reply
 * too.
 */
#include "vexmoor/app/loaded_source_json.hpp"

#include <optional>
#include <vector>

#include "interface_json.hpp"

namespace vexmoor::app {
namespace {

Parsed<LoadedReport> readReport(std::string_view reportJson) {
  const Parsed<Json> json = parseJsonText(reportJson);
  // Parse failures and field failures are both placed within "report", so the reason names the
  // argument that failed.
  if (!json) return json.failure().within("report");
  LoadedReport report;
  JsonFields fields(*json);
  fields.optional("backup", report.backup);
  fields.optional("packageName", report.packageName);
  // generatedAt must be present; backup and packageName may be left out and keep the defaults of
  // LoadedReport.
  fields.required("generatedAt", report.generatedAt);
  Parsed<LoadedReport> read = fields.result(std::move(report));
  if (!read) return read.failure().within("report");
  return read;
}

// The records as read, or an empty load and the reason.
LoadedSource readLoad(std::string_view sourceJson, std::string_view filesJson, std::string& error) {
  try {
    auto source = readArgument<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) {
      error = source.error();
      return LoadedSource(std::nullopt, {});
    }
    auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    // A files failure also leaves the load empty, dropping the source that did read.
    if (!files) {
      error = files.error();
      return LoadedSource(std::nullopt, {});
    }
    return LoadedSource(std::move(*source), std::move(*files));
  } catch (const std::exception& failure) {
    // A throw while reading, such as a failed allocation, becomes a reason in error_ and does not
    // escape the constructor.
    error = std::string("internal error: ") + failure.what();
    return LoadedSource(std::nullopt, {});
  }
}

}  // namespace

LoadedSourceJson::LoadedSourceJson(std::string_view sourceJson, std::string_view filesJson)
    : loaded_(readLoad(sourceJson, filesJson, error_)) {}

Reply LoadedSourceJson::facts() const {
  return error_.empty() ? loaded_.facts() : Reply::failure(error_);
}

Reply LoadedSourceJson::loadMessages() const {
  return error_.empty() ? loaded_.loadMessages() : Reply::failure(error_);
}

Reply LoadedSourceJson::classificationMessages() const {
  return error_.empty() ? loaded_.classificationMessages() : Reply::failure(error_);
}

Reply LoadedSourceJson::scanSummaryMessages() const {
  return error_.empty() ? loaded_.scanSummaryMessages() : Reply::failure(error_);
}

Reply LoadedSourceJson::reportRecord(std::string_view reportJson) const {
  return guarded([&] {
    if (!error_.empty()) return Reply::failure(error_);
    Parsed<LoadedReport> report = readReport(reportJson);
    if (!report) return Reply::failure(report.error());
    return answer(toJson(loaded_.reportRecord(std::move(*report))));
  });
}

Reply LoadedSourceJson::plainReportRecord(std::string_view generatedAt) const {
  return guarded([&] {
    if (!error_.empty()) return Reply::failure(error_);
    return answer(toJson(loaded_.plainReportRecord(std::string(generatedAt))));
  });
}

PackageRunJson LoadedSourceJson::packageRun(std::string_view requestJson) const {
  // error_ is not checked here: after a failed load the run takes an empty source and file list
  // from loaded_, and may still run.
  return PackageRunJson(requestJson, loaded_);
}

}  // namespace vexmoor::app
