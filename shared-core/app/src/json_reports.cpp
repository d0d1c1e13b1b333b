#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Result<std::string> reportRecord(std::string_view windowJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    Result<WindowReport> window = json::read<WindowReport>("window", windowJson);
    if (!window) return window.error();
    return compact(app::reportRecord(std::move(*window)));
  });
}

Result<std::string> plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt) {
  return guarded<std::string>([&]() -> Result<std::string> {
    auto source = json::read<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) return source.error();
    auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return files.error();
    return compact(app::plainReportRecord(std::move(*source), std::move(*files), std::string(generatedAt)));
  });
}

Result<std::string> reportText(std::string_view reportRecordJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto record = json::read<ReportRecord>("report", reportRecordJson);
    if (!record) return record.error();
    return app::reportText(*record);
  });
}

Result<std::string> reportJsonText(std::string_view reportRecordJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto record = json::read<ReportRecord>("report", reportRecordJson);
    if (!record) return record.error();
    return app::reportJsonText(*record);
  });
}

Result<std::string> backupRecord(std::string_view packageResultJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto result = json::read<PackageResult>("packageResult", packageResultJson);
    if (!result) return result.error();
    return compact(app::backupRecord(*result));
  });
}

}  // namespace vexmoor::app::json
