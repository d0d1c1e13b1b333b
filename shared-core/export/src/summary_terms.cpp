/*
 * Counts the per-file evidence the summaries rely on: blocks of one type in a file's container
 * analysis, ready SysEx items, Voice/Sound candidates, and whether a file is a sequence container.
 * A file with no analysis counts only through its own detection type.
 */
#include "vexmoor/export/summary_terms.hpp"

#include <string_view>


namespace vexmoor {

std::size_t countBlocks(const ScannedFile& file, BlockType blockType) {
  if (!file.containerAnalysis) return 0;
  std::size_t count = 0;
  for (const auto& block : file.containerAnalysis->blocks) {
    if (block.type == blockType) ++count;
  }
  return count;
}

// A supported SysEx file counts itself plus its Yamaha SysEx blocks, so one holding 2 such blocks
// gives 3.
std::size_t readySysexCount(const ScannedFile& file) {
  const std::size_t own = file.detection.type == DetectionType::sysex && !file.detection.unsupported ? 1 : 0;
  return own + countBlocks(file, BlockType::yamahaSysex);
}

std::size_t voiceSoundCandidateCount(const ScannedFile& file) {
  const std::size_t own = file.detection.type == DetectionType::voiceBank ? 1 : 0;
  return own + countBlocks(file, BlockType::voiceData) + countBlocks(file, BlockType::multiData) +
               countBlocks(file, BlockType::systemSetup);
}

bool isSequenceContainer(const ScannedFile& file) {
  const DetectionType type = file.detection.type;
  return type == DetectionType::sequence || type == DetectionType::kseqCandidate ||
         countBlocks(file, BlockType::embeddedKseq) > 0 ||
         countBlocks(file, BlockType::possibleSequence) > 0;
}

}  // namespace vexmoor
