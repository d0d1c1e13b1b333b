#include "vexmoor/app/reports.hpp"
#include "vexmoor/export/report_for_source.hpp"

namespace vexmoor::app {

// The last package's record goes under the window's current package name;
// without one (a report built for an action) the record is taken as given.
ReportRecord reportRecord(WindowReport window) {
  LoadedReport& report = window.report;
  if (report.backup && report.packageName) report.backup->backupFolderName = report.packageName;
  return buildReportRecord(std::move(window.source), std::move(window.files), std::move(report.backup),
                           std::move(report.generatedAt));
}

ReportRecord plainReportRecord(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                               std::string generatedAt) {
  return buildReport(std::move(source), std::move(files), {}, std::nullopt, std::move(generatedAt));
}

std::string reportJsonText(const ReportRecord& record) { return reportJson(record); }

}  // namespace vexmoor::app
