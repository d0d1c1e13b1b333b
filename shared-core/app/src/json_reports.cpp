/*
 * Report entry points for the front end. Each reads its JSON arguments and answers a read failure
 * with its text. Otherwise it answers the app:: report or backup record as JSON, or a report's
 * text as a plain value. All of them run inside guarded, so exceptions come back as failures.
 */
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Reply reportRecord(std::string_view windowJson) {
  return guarded([&] {
    Result<WindowReport> window = json::read<WindowReport>("window", windowJson);
    if (!window) return Reply::failure(window.errorText());
    // The window is moved into app::reportRecord rather than copied.
    return answer(vexmoor::toJson(app::reportRecord(std::move(*window))));
  });
}

Reply plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt) {
  return guarded([&] {
    // The source is read as optional, so a report can be made without one.
    auto source = json::read<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) return Reply::failure(source.errorText());
    auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return answer(vexmoor::toJson(
        app::plainReportRecord(std::move(*source), std::move(*files), std::string(generatedAt))));
  });
}

Reply reportText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = json::read<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.errorText());
    // The report's text is answered with Reply::value instead of being converted with toJson the
    // way a record is.
    return Reply::value(app::reportText(*record));
  });
}

Reply reportJsonText(std::string_view reportRecordJson) {
  return guarded([&] {
    const auto record = json::read<ReportRecord>("report", reportRecordJson);
    if (!record) return Reply::failure(record.errorText());
    return Reply::value(app::reportJsonText(*record));
  });
}

Reply backupRecord(std::string_view packageResultJson) {
  return guarded([&] {
    const auto result = json::read<PackageResult>("packageResult", packageResultJson);
    if (!result) return Reply::failure(result.errorText());
    return answer(vexmoor::toJson(app::backupRecord(*result)));
  });
}

}  // namespace vexmoor::app::json
