#pragma once

#include "vexmoor/export/report_record.hpp"

namespace vexmoor {

// Where an export package says an original is: it copies none.
inline constexpr const char* kOriginalsStayElsewhere = "originals stay in the source and in any backup package";

// The source's own texts that speak of its raw copy (the image source's
// note, a container's no-blocks warning), put as an export package sees
// them. A backup package keeps them as they are.
void describeForExport(ReportRecord& report);

// Whether a backup record describes an export package, whose counters speak
// of the source rather than of raw copies it does not hold. A report made
// outside a package has no file backup record and keeps its texts.
bool describesExport(const BackupRecord& backup);

}  // namespace vexmoor
