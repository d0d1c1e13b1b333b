#pragma once

#include <filesystem>
#include <string>

#include "vexmoor/common/bytes.hpp"

// The converters behind `convert`: each takes the file's name and bytes and the
// output folder, prints its JSON answer and returns the exit code.
namespace vexmoor::cli {

int convertVoiceBankFile(const std::string& name, ByteView content, const std::filesystem::path& outDir);
int convertKxxFile(const std::string& name, ByteView content, const std::filesystem::path& outDir);
int convertKseqFile(const std::string& name, ByteView content, const std::filesystem::path& outDir);

}  // namespace vexmoor::cli
