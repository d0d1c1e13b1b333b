#pragma once

#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/package_action.hpp"

namespace vexmoor {

// The status of one source file in the manifest of an action's package.
// A backup whose copy of the file failed says so, with the reason, instead
// of claiming the original was preserved.
std::string manifestFileStatus(const ScannedFile& file, PackageAction action,
                               const std::string* copyFailure);

// "manifest.json": app, createdAt, packageName, packageLayout, summary and
// one record per source entry in source order. A backup record names the
// `packagePath` of an original that could not keep its natural place.
Json buildManifest(const std::vector<SourceEntry>& entries, const ActionOutcome& outcome, PackageAction action,
                   const std::string& packageName, UnixMillis createdAt);

}  // namespace vexmoor
