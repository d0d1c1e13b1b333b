#pragma once

#include <string>

#include "vexmoor/common/result.hpp"

namespace vexmoor::host {

// The folder a "reveal" hands to the file manager, as an absolute path that
// cannot pass for an option: only an existing folder, since a file manager
// opens a file with its program (and may run a launcher file).
Result<std::string> folderToReveal(const std::string& path);

}  // namespace vexmoor::host
