#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexmoor/export/report_record.hpp"

// The report as a window builds it for the loaded source: the one saved on
// request and the one each package action writes.
namespace vexmoor {

// One warning per unsupported file or T01 container, in file order.
std::vector<std::string> reportWarnings(const std::vector<ScannedFile>& files);

// The report record with the files' warnings and the given backup record
// (the last package's, if any). With files loaded and no SysEx section in
// it, the record gains the SysEx summary for its exported SysEx count.
ReportRecord buildReportRecord(std::optional<SourceRecord> source, std::vector<ScannedFile> files,
                               std::optional<BackupRecord> backup, std::string generatedAt);

}  // namespace vexmoor
