#pragma once

#include <string>

#include "vexmoor/export/report_record.hpp"

namespace vexmoor {

// "disk_report.txt": the report as lines joined by line feeds, with no
// empty line and no final line feed.
std::string reportText(const ReportRecord& record);

}  // namespace vexmoor
