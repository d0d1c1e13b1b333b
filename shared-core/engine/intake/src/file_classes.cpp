/*
 * Predicates that sort scanned files by letter-and-two-digits codes, MIDI extensions, detection
 * type and content signature. Some test the upper-cased extension stored on the ScannedFile and
 * others the raw name. Several also require a particular detection type, so one file can pass one
 * predicate and fail another.
 */
#include "vexmoor/intake/file_classes.hpp"

#include "vexmoor/common/name_suffix.hpp"

namespace vexmoor {

bool isKxxName(std::string_view name) { return hasLetterDigitsSuffix(name, 'K'); }

bool isMidiName(std::string_view name) {
  return endsWithIgnoringCase(name, ".mid") || endsWithIgnoringCase(name, ".midi");
}

bool isKxxFile(const ScannedFile& file) { return isLetterDigitsCode(file.extension, 'K') || isKxxName(file.name); }

bool isKxxSequenceFile(const ScannedFile& file) {
  // A K01 file whose bytes carried a MIDI or SysEx signature was detected as midi or sysex, so it
  // fails here although isKxxOrKseqFile still accepts it.
  return file.detection.type == DetectionType::sequence && isLetterDigitsCode(file.extension, 'K');
}

bool isKxxOrKseqFile(const ScannedFile& file) {
  return file.detection.type == DetectionType::kseqCandidate || isLetterDigitsCode(file.extension, 'K');
}

bool isT01Container(const ScannedFile& file) {
  return file.detection.type == DetectionType::allData && isLetterDigitsCode(file.extension, 'T');
}

bool hasVoiceBankSuffix(const ScannedFile& file) {
  return isLetterDigitsCode(file.extension, 'T') || isLetterDigitsCode(file.extension, 'J') ||
         hasLetterDigitsSuffix(file.name, 'T') || hasLetterDigitsSuffix(file.name, 'J');
}

// Both halves are needed: a T01 file whose signature is only a hex preview is rejected, and so is
// a bank signature under any other suffix.
bool isVoiceBankFile(const ScannedFile& file) {
  const std::string_view signature = file.signature;
  const bool bankSignature = signature.starts_with("SY1 ALL") || signature.starts_with("SY1 SYNALL");
  return hasVoiceBankSuffix(file) && bankSignature;
}

bool isInstrumentFile(const ScannedFile& file) {
  if (file.detection.type == DetectionType::midi || file.detection.type == DetectionType::sysex) return true;
  // The same letters as the letter rows of the detection name table, checked here against the
  // extension.
  for (const char letter : std::string_view("TJKMXLAWCB")) {
    if (isLetterDigitsCode(file.extension, letter)) return true;
  }
  return false;
}

}  // namespace vexmoor
