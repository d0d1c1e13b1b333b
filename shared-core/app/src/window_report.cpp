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

template <class V, FieldsOf<WindowReport> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("files", r.files);
  v.field("backup", r.backup);
  v.field("packageName", r.packageName);
  v.field("generatedAt", r.generatedAt);
}

}  // namespace

// The last package's record goes under the window's current package name;
// without one (a report built for an action) the record is taken as given.
Reply reportRecord(std::string_view windowJson) {
  return guarded([&] {
    Result<WindowReport> window = readArgument<WindowReport>("window", windowJson);
    if (!window) return Reply::failure(window.errorText());
    if (window->backup && window->packageName) window->backup->backupFolderName = window->packageName;
    return answer(toJson(buildReportRecord(std::move(window->source), std::move(window->files),
                                           std::move(window->backup), std::move(window->generatedAt))));
  });
}

Reply plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt) {
  return guarded([&] {
    const auto source = readArgument<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) return Reply::failure(source.errorText());
    const auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return answer(toJson(buildReport(*source, *files, {}, std::nullopt, std::string(generatedAt))));
  });
}

Reply reportText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.errorText());
    return Reply::value(vexmoor::reportText(*record));
  });
}

Reply reportJsonText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.errorText());
    return Reply::value(reportJson(*record));
  });
}

}  // namespace vexmoor::app
