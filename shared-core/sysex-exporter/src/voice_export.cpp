/*
 * Converts one SY voice bank into TG77-safe frames and describes the outcome. After the header
 * check, each slot goes through buildVoiceFrame and then validateVoiceFrame, and ends up either as
 * a converted frame or as a skipped entry. The accepted frames are concatenated in slot order into
 * the bank bytes. From the same tally it derives the histograms, counts, digest, status, message
 * and warnings, and copies them into the result, its manifest and its debug record. The bank bytes
 * are kept only when the status writes a bank.
 */
#include "vexmoor/sysex/voice_export.hpp"

#include <algorithm>
#include <map>

#include "vexmoor/common/sha256.hpp"
#include "vexmoor/sysex/voice_bank.hpp"
#include "vexmoor/sysex/voice_frame_builder.hpp"
#include "vexmoor/sysex/voice_modes.hpp"
#include "vexmoor/sysex/voice_names.hpp"
#include "text_join.hpp"

namespace vexmoor {
namespace {

// Why a bank is blocked. A slot past the end of the file or with a mode byte
// that is missing or unknown means the bank itself is damaged or misread, so
// no part of it may be written; otherwise no frame could be kept whole.
enum class BlockCause { slotPastEnd, unknownMode, noWritableMode, failedValidation };

struct Blocker {
  BlockCause cause = BlockCause::failedValidation;
  std::size_t slotIndex = 0;
  std::optional<int> mode;
};

// A slot that is too short blocks the bank before its mode is looked at. Modes whose body length
// is 0 still hold a value, so they do not block the bank; such slots are only skipped.
std::optional<BlockCause> bankBlockingCause(const VoiceSlot& slot) {
  if (!slot.enoughBytesRemaining) return BlockCause::slotPastEnd;
  if (!slot.mode || !slot.modeValid || !modeBodyLength(*slot.mode)) return BlockCause::unknownMode;
  return std::nullopt;
}

// True only for a valid mode whose frame body length is 0 (modes 0 and 2 per modeBodyLength);
// blockerOf uses the count of these slots to tell "nothing writable" apart from failed validation.
bool hasZeroLengthMode(const VoiceSlot& slot) {
  const auto bodyLength = slot.mode && slot.modeValid ? modeBodyLength(*slot.mode) : std::nullopt;
  return bodyLength && *bodyLength == 0;
}

// Gives "missing" for a slot without a mode byte; a mode above 10 has no label and becomes, for
// example, "11:unknown".
std::string modeKey(const VoiceSlot& slot) {
  if (!slot.mode) return "missing";
  return std::to_string(*slot.mode) + ":" + slot.modeLabel.value_or("unknown");
}

// The linear search keeps keys in order of first occurrence, which is the order the histogram is
// written in.
void count(CountList& counts, const std::string& key) {
  const auto entry =
      std::find_if(counts.begin(), counts.end(), [&](const auto& pair) { return pair.first == key; });
  if (entry == counts.end()) {
    counts.emplace_back(key, 1);
  } else {
    ++entry->second;
  }
}

// Numeric keys ascending, then "missing" (the only key without a number).
CountList ascendingCounts(const std::map<int, std::size_t>& numbered, std::size_t missing) {
  // Keys come from std::map in numeric order, so 2 precedes 10 here, which plain text sorting
  // would not give; "missing" is left out when its count is 0.
  CountList counts;
  for (const auto& [key, value] : numbered) counts.emplace_back(std::to_string(key), value);
  if (missing > 0) counts.emplace_back("missing", missing);
  return counts;
}

struct SlotTally {
  std::vector<SkippedSlot> skipped;
  std::vector<ConvertedFrame> frames;
  std::vector<std::string> blockers;
  CountList modeHistogram;
  std::optional<Blocker> bankBlocker;  // the first slot that blocks the whole bank
  std::size_t zeroLengthSlots = 0;     // skipped because their mode has no frame
};

void skip(SlotTally& tally, const VoiceSlot& slot, const std::vector<std::string>& reasons) {
  // An empty reason list gets a fixed text. Blockers are deduplicated by exact joined text, so two
  // slots with identical reasons add a single entry.
  const std::string reason = reasons.empty() ? "slot was not reconstructed" : joinTexts(reasons, "; ");
  tally.skipped.push_back({slot.slotIndex, slot.absoluteOffset, slot.mode, slot.modeLabel, reason});
  if (std::find(tally.blockers.begin(), tally.blockers.end(), reason) == tally.blockers.end()) {
    tally.blockers.push_back(reason);
  }
}

// Every slot is counted in the mode histogram before any skip, so the histogram always covers all
// 64 slots.
SlotTally convertSlots(ByteView content) {
  SlotTally tally;
  for (const VoiceSlot& slot : readVoiceSlots(content)) {
    count(tally.modeHistogram, modeKey(slot));
    // Only the first bank-blocking slot is kept. Conversion still goes on through the rest, so the
    // frames and skip list describe every slot even when the bank ends up blocked.
    if (const auto cause = bankBlockingCause(slot); cause && !tally.bankBlocker) {
      tally.bankBlocker = Blocker{*cause, slot.slotIndex, slot.mode};
    }
    if (hasZeroLengthMode(slot)) ++tally.zeroLengthSlots;
    VoiceFrameBuild build = buildVoiceFrame(slot, content);
    if (!build.frame) {
      skip(tally, slot, build.blockers);
      continue;
    }
    VoiceFrameCheck check = validateVoiceFrame(*build.frame);
    if (!check.accepted) {
      skip(tally, slot, check.blockers);
      continue;
    }
    ConvertedFrame frame;
    frame.slotIndex = slot.slotIndex;
    frame.nativeOffset = slot.absoluteOffset;
    // A built frame means the slot had no blockers, and a missing mode byte is one of those
    // blockers, so the mode is present here.
    frame.mode = *slot.mode;
    frame.modeLabel = slot.modeLabel.value_or("");
    frame.frameLength = build.frame->size();
    // The frame body length is taken as the frame length less 8 bytes.
    frame.outputByteCount = frame.frameLength - 8;
    // The checksum is the byte just before the frame's final byte.
    frame.checksum = (*build.frame)[frame.frameLength - 2];
    frame.bytes = std::move(*build.frame);
    frame.validation = std::move(check);
    tally.frames.push_back(std::move(frame));
  }
  return tally;
}

VoiceExportStatus statusOf(bool headerSupported, const SlotTally& tally, std::size_t checksumValid,
                           std::size_t parserValid) {
  // Example: with a supported header, 60 accepted frames, 4 slots skipped for mode 0, and all 60
  // frames checksum- and parser-valid, the status is partial. If even one frame's validity count
  // falls short, the status is blocked.
  if (!headerSupported) return VoiceExportStatus::unsupported;
  if (tally.bankBlocker || tally.frames.empty() || checksumValid != tally.frames.size() ||
      parserValid != tally.frames.size()) {
    return VoiceExportStatus::blocked;
  }
  return tally.skipped.empty() ? VoiceExportStatus::success : VoiceExportStatus::partial;
}

Blocker blockerOf(const SlotTally& tally) {
  if (tally.bankBlocker) return *tally.bankBlocker;
  // Reports "nothing writable" only when no frame was accepted and every skipped slot was skipped
  // for a zero-length mode, for example all 64 slots in mode 0. Any other empty or failing bank is
  // reported as failed validation, whose slot index 0 is never printed.
  if (tally.frames.empty() && tally.zeroLengthSlots == tally.skipped.size()) {
    return {BlockCause::noWritableMode, 0, std::nullopt};
  }
  return {BlockCause::failedValidation, 0, std::nullopt};
}

std::string blockedReason(const Blocker& blocker) {
  const std::string slot = "slot " + std::to_string(blocker.slotIndex);
  switch (blocker.cause) {
    case BlockCause::slotPastEnd:
      return slot + " extends past the end of the file";
    case BlockCause::unknownMode:
      return slot + " has a missing or unknown mode byte" +
             (blocker.mode ? " (" + std::to_string(*blocker.mode) + ")" : std::string());
    case BlockCause::noWritableMode:
      return "no slot has a mode that can be written as a TG77-safe frame";
    case BlockCause::failedValidation:
      break;
  }
  return "reconstructed frames did not pass checksum/parser validation";
}

std::string messageOf(VoiceExportStatus status, const SlotTally& tally) {
  // Non-blocked statuses use the fixed per-status text. A blocked one names its cause, for example
  // "Voice SysEx export blocked: slot 12 extends past the end of the file."
  if (status != VoiceExportStatus::blocked) return voiceExportMessage(status);
  return "Voice SysEx export blocked: " + blockedReason(blockerOf(tally)) + ".";
}

std::optional<std::string> statusWarning(VoiceExportStatus status, const SlotTally& tally) {
  if (status == VoiceExportStatus::partial) {
    return "Export completed with warnings: unsupported voice slot modes were skipped.";
  }
  if (status == VoiceExportStatus::unsupported) return "Supported headers: SY1 ALL / SY1 SYNALL.";
  // Success gets no warning, which leaves the manifest's warning field out entirely.
  if (status != VoiceExportStatus::blocked) return std::nullopt;
  const Blocker blocker = blockerOf(tally);
  if (blocker.cause == BlockCause::failedValidation) {
    return "Reconstructed frames did not pass all checksum/parser validation gates.";
  }
  return "Bank blocked: " + blockedReason(blocker) + ".";
}

}  // namespace

std::string voiceExportMessage(VoiceExportStatus status) {
  switch (status) {
    case VoiceExportStatus::success:
      return "Voice SysEx exported: 64 slots scanned, all exportable frames written.";
    case VoiceExportStatus::partial:
      return "Export completed with warnings: unsupported voice slot modes were skipped.";
    case VoiceExportStatus::unsupported:
      return "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.";
    case VoiceExportStatus::blocked:
      break;
  }
  return "Voice SysEx export blocked: reconstructed frames did not pass checksum/parser validation.";
}

VoiceExportResult exportVoiceBank(const std::string& fileName, ByteView content) {
  VoiceExportResult result;
  result.sourceFile = fileName;
  result.sourceFileBasename = baseName(fileName);
  // The stem is the base name up to its last dot: "bank.syx" gives "bank", a name without a dot
  // stays whole, and ".hidden" gives an empty stem that becomes "source".
  const std::string stem = result.sourceFileBasename.substr(0, result.sourceFileBasename.rfind('.'));
  result.sysexFileName = safeFileStem(stem.empty() ? "source" : stem) + ".syx";
  result.manifestFileName = result.sysexFileName + ".manifest.json";

  const VoiceBankHeader header = readVoiceBankHeader(content);
  result.headerType = header.headerType;
  SlotTally tally;
  // With an unsupported header the slots are never read, and the header's reason becomes the only
  // blocker.
  if (header.supported) {
    tally = convertSlots(content);
  } else {
    tally.blockers.push_back(*header.reason);
  }

  Bytes bank;
  std::map<int, std::size_t> frameSizes;
  for (const ConvertedFrame& frame : tally.frames) {
    bank.insert(bank.end(), frame.bytes.begin(), frame.bytes.end());
    // The key is the frame length, which ascendingCounts then orders numerically.
    ++frameSizes[static_cast<int>(frame.frameLength)];
    if (frame.validation.checksumValid) ++result.checksumValidCount;
    if (frame.validation.parserRoundtripValid) ++result.parserValidCount;
  }
  std::map<int, std::size_t> skippedModes;
  std::size_t skippedWithoutMode = 0;
  for (const SkippedSlot& slot : tally.skipped) {
    if (slot.mode) {
      ++skippedModes[*slot.mode];
    } else {
      // Only slots that start at or past the end of the file lack a mode.
      ++skippedWithoutMode;
    }
  }
  const CountList skippedModeHistogram = ascendingCounts(skippedModes, skippedWithoutMode);
  // skippedModes lists the histogram's keys in order: numbers ascending, then "missing".
  for (const auto& [mode, slots] : skippedModeHistogram) result.skippedModes.push_back(mode);

  result.status = statusOf(header.supported, tally, result.checksumValidCount, result.parserValidCount);
  result.message = messageOf(result.status, tally);
  const std::optional<std::string> warning = statusWarning(result.status, tally);
  // The three fixed warnings always come first; the status warning, if any, is appended after
  // them.
  result.warnings = {"ZI2DA77-safe voice export.", "Experimental Yamaha native voice-bank reconstruction.",
                     "Native 160-byte direct voice SysEx export remains blocked."};
  if (warning) result.warnings.push_back(*warning);
  result.framesWritten = tally.frames.size();
  result.slotsSkipped = tally.skipped.size();
  // The digest is computed over the concatenated frames even when the status writes no bank; it is
  // then the digest of whatever frames were accepted, or of no bytes at all.
  const std::string digest = sha256Hex(bank);
  const CountList frameSizeHistogram = ascendingCounts(frameSizes, 0);

  VoiceExportManifest& manifest = result.manifest;
  manifest.sourceFileBasename = result.sourceFileBasename;
  manifest.headerType = result.headerType;
  manifest.frameCount = result.framesWritten;
  manifest.skippedSlots = result.slotsSkipped;
  manifest.skippedModes = result.skippedModes;
  manifest.skippedModeHistogram = skippedModeHistogram;
  manifest.modeHistogram = tally.modeHistogram;
  manifest.frameSizeHistogram = frameSizeHistogram;
  manifest.checksumValidCount = result.checksumValidCount;
  manifest.parserValidCount = result.parserValidCount;
  manifest.sha256 = digest;
  manifest.warning = warning;
  manifest.outputFileName = result.sysexFileName;
  // This copies the skipped slots; it must stay ahead of the move at the debug record, or the
  // manifest's details would be left empty.
  manifest.skippedSlotDetails = tally.skipped;

  VoiceExportDebug& debug = result.debugJson;
  debug.status = result.status;
  debug.message = result.message;
  debug.sourceFile = result.sourceFile;
  debug.sourceFileBasename = result.sourceFileBasename;
  debug.headerType = result.headerType;
  debug.outputFileName = result.sysexFileName;
  debug.manifestFileName = result.manifestFileName;
  debug.frameCount = result.framesWritten;
  debug.skippedSlots = std::move(tally.skipped);
  debug.skippedModes = result.skippedModes;
  debug.modeHistogram = std::move(tally.modeHistogram);
  debug.frameSizeHistogram = frameSizeHistogram;
  debug.checksumValidCount = result.checksumValidCount;
  debug.parserValidCount = result.parserValidCount;
  debug.sha256 = digest;
  debug.blockers = std::move(tally.blockers);
  debug.warnings = result.warnings;
  // Built from the finished debug record; voiceExportFiles rebuilds it after renaming the outputs.
  result.debugText = voiceExportDebugText(debug);

  if (writesBank(result.status)) result.sysexBytes = std::move(bank);
  return result;
}

}  // namespace vexmoor
