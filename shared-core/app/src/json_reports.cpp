#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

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

Reply reportRecord(std::string_view windowJson) {
  return guarded([&] {
    Parsed<WindowReport> window = readWindow(windowJson);
    if (!window) return Reply::failure(window.error());
    return answer(vexmoor::toJson(app::reportRecord(std::move(*window))));
  });
}

Reply plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt) {
  return guarded([&] {
    auto source = readArgument<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) return Reply::failure(source.error());
    auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.error());
    return answer(vexmoor::toJson(
        app::plainReportRecord(std::move(*source), std::move(*files), std::string(generatedAt))));
  });
}

Reply reportText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.error());
    return Reply::value(app::reportText(*record));
  });
}

Reply reportJsonText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = readArgument<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.error());
    return Reply::value(app::reportJsonText(*record));
  });
}

Reply backupRecord(std::string_view packageResultJson) {
  return guarded([&] {
    const auto result = readArgument<PackageResult>("packageResult", packageResultJson);
    if (!result) return Reply::failure(result.error());
    return answer(vexmoor::toJson(app::backupRecord(*result)));
  });
}

}  // namespace vexmoor::app::json
