#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "vexmoor/app/byte_span.hpp"

namespace vexmoor::cli {

// Writes DIR/relativePath (parents created). A file already there with the
// same bytes is left as it is; one with different bytes is never replaced.
// Answers the error text, or nothing when the file holds the bytes.
std::optional<std::string> writeOutputFile(const std::filesystem::path& dir, const std::string& relativePath,
                                           app::ByteSpan bytes);

std::optional<std::string> writeOutputFile(const std::filesystem::path& dir, const std::string& relativePath,
                                           const std::string& text);

}  // namespace vexmoor::cli
