#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/export/report_text.hpp"

namespace vexmoor::app {
namespace {

// What a window hands over for its report.
struct WindowReport {
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;
  std::optional<BackupRecord> backup;
  std::optional<std::string> packageName;
  std::string generatedAt;
};

Parsed<WindowReport> readWindow(std::string_view windowJson) {
  const Parsed<Json> json = parseJsonText(windowJson);
  if (!json) return json.failure().within("window");
  WindowReport window;
  JsonFields fields(*json);
  fields.optional("source", window.source);
  fields.required("files", window.files);
  fields.optional("backup", window.backup);
  fields.optional("packageName", window.packageName);
  fields.required("generatedAt", window.generatedAt);
  Parsed<WindowReport> read = fields.result(std::move(window));
  if (!read) return read.failure().within("window");
  return read;
}

}  // namespace

// The last package's record goes under the window's current package name;
// without one (a report built for an action) the record is taken as given.
Reply reportRecord(std::string_view windowJson) {
  return guarded([&] {
    Parsed<WindowReport> window = readWindow(windowJson);
    if (!window) return Reply::failure(window.error());
    if (window->backup && window->packageName) window->backup->backupFolderName = window->packageName;
    return answer(toJson(buildReportRecord(std::move(window->source), std::move(window->files),
                                           std::move(window->backup), std::move(window->generatedAt))));
  });
}

Reply plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt) {
  return guarded([&] {
    const auto source = readArgument<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) return Reply::failure(source.error());
    const auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.error());
    return answer(toJson(buildReport(*source, *files, {}, std::nullopt, std::string(generatedAt))));
  });
}

Reply reportText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.error());
    return Reply::value(vexmoor::reportText(*record));
  });
}

Reply reportJsonText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.error());
    return Reply::value(reportJson(*record));
  });
}

}  // namespace vexmoor::app
