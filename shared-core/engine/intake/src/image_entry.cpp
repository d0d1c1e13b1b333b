/*
 * Reads the warnings attached to a file taken out of a disk image.
 */
#include "vexmoor/intake/image_entry.hpp"

#include <algorithm>

#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// A file whose only warning is the recovered one is not damaged; a file with the recovered warning
// plus any other counts as both recovered and damaged. Files not from an image are neither.
bool isDamagedImageFile(const ScannedFile& file) {
  return file.imageEntry && std::any_of(file.imageEntry->warnings.begin(), file.imageEntry->warnings.end(),
                                        [](const ImageWarning& w) { return w.code != kRecoveredCode; });
}

bool isRecoveredImageFile(const ScannedFile& file) {
  return file.imageEntry && std::any_of(file.imageEntry->warnings.begin(), file.imageEntry->warnings.end(),
                                        [](const ImageWarning& w) { return w.code == kRecoveredCode; });
}

std::string imageDamageText(const ImageEntry& entry) {
  std::string text;
  // Joins every warning text, the recovered note included, with single spaces.
  for (const ImageWarning& warning : entry.warnings) text += (text.empty() ? "" : " ") + warning.text;
  return text;
}

}  // namespace vexmoor
