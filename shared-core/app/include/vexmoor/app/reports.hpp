#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/export/report_text.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// The disk report a window saves and the backup record it keeps.
namespace vexmoor::app {

// What a window adds to its source and files for its report (a loaded
// source holds those already).
struct LoadedReport {
  std::optional<BackupRecord> backup;       // the last package's
  std::optional<std::string> packageName;  // the current package's folder name
  std::string generatedAt;                 // ISO 8601 UTC
};

template <class V, FieldsOf<LoadedReport> R>
void fields(V& v, R& r) {
  v.field("backup", r.backup);
  v.field("packageName", r.packageName);
  v.field("generatedAt", r.generatedAt);
}

// What a window hands over for its report.
struct WindowReport {
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;
  LoadedReport report;
};

template <class V, FieldsOf<WindowReport> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("files", r.files);
  v.inlined(r.report);
}

// The report record of a window. The warnings come from the files; with
// files and no SysEx section the backup record gains one. A packageName
// replaces the backup record's folder name; without one the record is
// taken as given (the report an action writes).
ReportRecord reportRecord(WindowReport window);

// A bare report, as the command line prints it: the source and files, no
// warnings and no backup record. `generatedAt` is ISO 8601 UTC.
ReportRecord plainReportRecord(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                               std::string generatedAt);

// "disk_report.txt" and "disk_report.json" of a report record: the file's
// text itself, written as it stands.
using vexmoor::reportText;
std::string reportJsonText(const ReportRecord& record);

// The backup record a window keeps after a package: built from the
// PackageResult, with its package path changes.
BackupRecord backupRecord(const PackageResult& result);

}  // namespace vexmoor::app
