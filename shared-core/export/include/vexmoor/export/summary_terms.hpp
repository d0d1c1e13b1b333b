#pragma once

#include <cstddef>

#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// What the summaries and reports count in one scanned file.
namespace vexmoor {

// 1 for a supported SysEx file, plus one per "yamaha-sysex" block.
std::size_t readySysexCount(const ScannedFile& file);

// One for a voice bank, plus one per "voice-data", "multi-data" or
// "system-setup" block.
std::size_t voiceSoundCandidateCount(const ScannedFile& file);

// Detected as "sequence" or "kseq-candidate", or holding an "embedded-kseq"
// or "possible-sequence" block.
bool isSequenceContainer(const ScannedFile& file);

// Blocks of the given type in the file's container analysis.
std::size_t countBlocks(const ScannedFile& file, BlockType blockType);

}  // namespace vexmoor
