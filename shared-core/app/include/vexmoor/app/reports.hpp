#pragma once

#include <string_view>

#include "vexmoor/app/reply.hpp"

// The disk report a window saves and the backup record it keeps.
namespace vexmoor::app {

// The report record of a window: {"source": SourceRecord or null, "files":
// [ScannedFile], "backup": BackupRecord (the last package's) or absent,
// "packageName": the current package's folder name or absent,
// "generatedAt": ISO 8601 UTC}. The warnings come from the files; with
// files and no SysEx section the backup record gains one. A packageName
// replaces the backup record's folder name; without one the record is
// taken as given (the report an action writes).
Reply reportRecord(std::string_view windowJson);

// A bare report, as the command line prints it: the source and files, no
// warnings and no backup record.
Reply plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt);

// "disk_report.txt" and "disk_report.json" of a report record: the answer
// is the file's text itself, written as it stands.
Reply reportText(std::string_view reportRecordJson);
Reply reportJsonText(std::string_view reportRecordJson);

// The backup record a window keeps after a package: built from the
// PackageResult, with its package path changes.
Reply backupRecord(std::string_view packageResultJson);

}  // namespace vexmoor::app
