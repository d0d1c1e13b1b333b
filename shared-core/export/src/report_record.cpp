/*
 * Assembles a ReportRecord from parts moved in by value, so callers can pass temporaries without
 * extra copies. It then renders the record as JSON through toJson and jsonText with an indent of
 * 2. record.app is not assigned here and keeps its default.
 */
#include "vexmoor/export/report_record.hpp"

#include <utility>

#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"

namespace vexmoor {

ReportRecord buildReport(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                         std::vector<std::string> warnings, std::optional<BackupRecord> backup,
                         std::string generatedAt) {
  ReportRecord record;
  record.generatedAt = std::move(generatedAt);
  record.source = std::move(source);
  record.files = std::move(files);
  record.warnings = std::move(warnings);
  record.backup = std::move(backup);
  return record;
}

std::string reportJson(const ReportRecord& record) { return jsonText(toJson(record), 2); }

}  // namespace vexmoor
