#pragma once

#include <string>

#include "vexmoor/common/bytes.hpp"

// One route per engine area; each takes a file name and its whole content and
// must neither crash nor trip a sanitizer, whatever they hold.
namespace vexmoor::fuzz {

void fuzzIntake(const std::string& name, ByteView content);
void fuzzContainers(const std::string& name, ByteView content);
void fuzzVoiceExport(const std::string& name, ByteView content);
void fuzzSequences(const std::string& name, ByteView content);
void fuzzSongBlock(const std::string& name, ByteView content);

}  // namespace vexmoor::fuzz
