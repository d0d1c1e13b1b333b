/*
 * Turns one Kxx file into a MIDI export result. exportKxxToMidi rejects unknown extensions and
 * tiny files, then decodeAndExport finds candidate chunks, runs the decode plan and selects an
 * attempt. It then either stops with debug output or builds and validates a MIDI file. Early
 * failures produce the short form, which carries only the reason; once an attempt is selected, the
 * full form carries that attempt's statistics and the debug record built from a KxxDecodeReport.
 */
#include "vexmoor/sequence/kxx_export.hpp"

#include <exception>

#include "kxx_debug_record.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/sequence/kxx_names.hpp"

namespace vexmoor {

namespace {

constexpr std::size_t kMinimumKxxSize = 16;
constexpr std::size_t kDecodedChunks = 8;

// No MIDI bytes and low confidence; the reason appears in both debug outputs and as the second
// warning.
KxxExportResult shortForm(const std::string& fileName, KxxExportStatus status, const std::string& reason) {
  KxxExportResult result;
  result.status = status;
  result.sourceFileName = fileName;
  result.cleanMidiFileName = cleanMidiNameFor(fileName);
  result.debugText = kxxShortDebugText(fileName, result.cleanMidiFileName, status, reason);
  result.debugJson = kxxShortDebugJson(fileName, result.cleanMidiFileName, status, reason);
  result.warnings = {"Experimental decoder", reason};
  result.confidence = KxxConfidence::low;
  return result;
}

// Skips for no notes or too many unknowns count as failures; only a low score maps to low
// confidence.
KxxExportStatus statusForDecision(KxxDecision decision) {
  if (decision == KxxDecision::exported) return KxxExportStatus::success;
  if (decision == KxxDecision::skippedLowScore) return KxxExportStatus::lowConfidence;
  return KxxExportStatus::failed;
}

// report.selected must be set and the report's pointers must still be live, which holds because
// decodeAndExport calls this before its locals end. Warnings are the attempt's own, followed by
// three fixed ones.
KxxExportResult fullForm(const KxxDecodeReport& report, std::optional<Bytes> midiBytes) {
  const DecodeAttempt& best = *report.selected;
  KxxExportResult result;
  result.status = report.status;
  result.sourceFileName = report.sourceFileName;
  result.cleanMidiFileName = report.cleanMidiFileName;
  result.midiBytes = std::move(midiBytes);
  result.debugText = kxxFullDebugText(report);
  result.debugJson = kxxFullDebugJson(report);
  result.warnings = best.warnings;
  result.warnings.insert(result.warnings.end(),
                         {"Experimental MIDI export", "Tempo not fully decoded", "Controllers not fully verified"});
  result.confidence = best.confidence;
  result.parserMode = best.mode;
  result.chunkId = best.chunkId;
  result.notesDecoded = best.notesDecoded;
  result.tracksDecoded = report.trackStats.size();
  result.unknownEvents = best.unknownEvents.size();
  result.midiFormat = report.midiFormat;
  return result;
}

KxxExportResult decodeAndExport(ByteView file, const std::string& fileName) {
  std::vector<KxxChunk> chunks = findKxxChunks(file);
  // Only the first eight chunks, in the order findKxxChunks returns them, are decoded.
  if (chunks.size() > kDecodedChunks) chunks.resize(kDecodedChunks);
  const std::vector<DecodeAttempt> attempts = runDecodePlan(fileName, chunks);
  const std::optional<DecodeSelection> selection = selectDecodeAttempt(attempts);
  // selectDecodeAttempt returns nothing only for an empty attempt list, that is, when no planned
  // chunk id was found among the chunks.
  if (!selection) {
    return shortForm(fileName, KxxExportStatus::failed, "No parser attempts could be run against candidate Kxx payload chunks.");
  }
  KxxDecodeReport report;
  report.sourceFileName = fileName;
  report.cleanMidiFileName = cleanMidiNameFor(fileName);
  report.status = statusForDecision(selection->decision);
  report.decision = selection->decision;
  // Both pointers refer to locals of this function, which outlive every fullForm call below.
  report.selected = &selection->attempt;
  report.attempts = &attempts;
  report.trackStats = computeTrackStats(selection->attempt);
  if (selection->decision != KxxDecision::exported) return fullForm(report, std::nullopt);

  KxxMidiBuildResult built = buildKxxMidi(selection->attempt);
  // A writer failure drops the attempt details and reports the writer's error in the short form.
  if (!built.build) return shortForm(fileName, KxxExportStatus::failed, built.error);
  const SmfValidation validation = validateSmf(built.build->bytes);
  if (!validation.valid) {
    // The decision stays exported but the status becomes failed, and no MIDI bytes are returned.
    report.status = KxxExportStatus::failed;
    report.failureReason = validation.reason;
    return fullForm(report, std::nullopt);
  }
  report.midiFormat = built.build->format;
  report.validation = validation;
  return fullForm(report, std::move(built.build->bytes));
}

}  // namespace

KxxExportResult exportKxxToMidi(ByteView file, const std::string& fileName) {
  if (!isKxxName(fileName)) {
    return shortForm(fileName, KxxExportStatus::unsupported, "Unsupported Yamaha native sequence extension for clean Kxx export.");
  }
  if (file.size() < kMinimumKxxSize) {
    return shortForm(fileName, KxxExportStatus::failed, "File is too small to analyze as a Yamaha Kxx sequence container.");
  }
  // A failure anywhere in the analysis becomes a result, never an exception
  // for the caller (memory exhaustion on a huge file is the realistic one).
  try {
    return decodeAndExport(file, fileName);
  } catch (const std::exception& error) {
    return shortForm(fileName, KxxExportStatus::failed, error.what());
  }
}

}  // namespace vexmoor
