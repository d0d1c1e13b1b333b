#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace vexmoor::cli {

// When the file was last written, in ms since 1970 UTC, from the system:
// mingw's std::filesystem keeps whole seconds only, which would drop the
// milliseconds a file's time and id carry on Linux.
std::int64_t lastWriteMillis(const std::filesystem::path& file, std::error_code& error);

}  // namespace vexmoor::cli
