#pragma once

#include "vexmoor/app/messages.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {

// The note the selection panel shows for a file when no node is selected,
// as a message: an All Data container's findings in fixed English, else a
// keyed text for Kxx and KSEQ files, files kept raw, and exportable files.
Message fileNoteMessage(const ScannedFile& file);

}  // namespace vexmoor::app
