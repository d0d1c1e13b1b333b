/*
 * Builds the debug JSON and text that explain a Kxx export decision. The full forms read a decode
 * report: the selected attempt, one summary per attempt, and a MIDI part when a format was
 * recorded. The short forms carry only the names, status and reason of a file that never reached
 * decoding. All four forms begin with the fixed experimental warning. Both texts end with the note
 * that the original file was not copied.
 */
#include "kxx_debug_record.hpp"

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/js_to_fixed.hpp"
#include "vexmoor/common/json_write.hpp"

namespace vexmoor {

namespace {

// The export writes only the MIDI file and these debug files; the Kxx file
// itself stays where it was read from.
constexpr const char* kOriginalNote =
    "Original Yamaha file not copied by this export: it stays in the source and in any backup package.";

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined by single newlines with none at the end; an empty list gives an empty string.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}

}  // namespace

// Unknown events and parse errors appear only as counts, so the record stays small however noisy
// the attempt.
Json attemptSummaryJson(const DecodeAttempt& attempt) {
  Json json = Json::object();
  json["sourceFile"] = attempt.sourceFile;
  json["chunkId"] = attempt.chunkId;
  json["chunkOffset"] = attempt.chunkOffset;
  json["mode"] = nameOf(attempt.mode);
  json["score"] = attempt.score;
  json["confidence"] = nameOf(attempt.confidence);
  json["notesDecoded"] = attempt.notesDecoded;
  json["controllersDecoded"] = attempt.controllersDecoded;
  json["programChangesDecoded"] = attempt.programChangesDecoded;
  json["pitchBendsDecoded"] = attempt.pitchBendsDecoded;
  json["unknownEventCount"] = attempt.unknownEvents.size();
  json["parseErrorCount"] = attempt.parseErrors.size();
  json["recommendedForListening"] = attempt.recommendedForListening;
  return json;
}

// Written by hand rather than from a field list: the record is a view of
// the decode report, with fixed texts and a MIDI part only when one was built.
Json kxxFullDebugJson(const KxxDecodeReport& report) {
  Json json = jsonObject(14);
  json["warning"] = kKxxDebugWarning;
  json["sourceFileName"] = report.sourceFileName;
  json["cleanMidiFileName"] = report.cleanMidiFileName;
  json["status"] = nameOf(report.status);
  json["decision"] = nameOf(report.decision);
  // The failure reason key is present only when the report has one.
  if (report.failureReason) json["failureReason"] = *report.failureReason;
  // The selected attempt and the attempt list are dereferenced unchecked, so both full forms need
  // a report that holds them.
  json["confidence"] = nameOf(report.selected->confidence);
  json["selected"] = attemptSummaryJson(*report.selected);
  Json& attempts = json["attempts"] = Json::array();
  for (const DecodeAttempt& attempt : *report.attempts) attempts.push_back(attemptSummaryJson(attempt));
  // The MIDI part appears only when a format and a validation are both present; the text shows the
  // format whenever one is recorded.
  if (report.midiFormat && report.validation) {
    Json midi = Json::object();
    midi["format"] = *report.midiFormat;
    midi["validation"] = toJson(*report.validation);
    midi["trackCount"] = report.trackStats.size();
    midi["trackStats"] = Json::array();
    for (const TrackStat& stat : report.trackStats) midi["trackStats"].push_back(toJson(stat));
    // Fixed values: buildKxxMidi writes only notes, so no controller events reach the file
    // whatever was decoded.
    midi["exportedControllerEvents"] = false;
    midi["controllerMappingConfidence"] = "low";
    midi["controllerStatus"] = "candidate/unverified";
    json["midi"] = std::move(midi);
  }
  return json;
}

std::string kxxFullDebugText(const KxxDecodeReport& report) {
  const DecodeAttempt& selected = *report.selected;
  std::vector<std::string> lines{kKxxDebugWarning, "Source: " + report.sourceFileName,
                                 "Clean MIDI: " + report.cleanMidiFileName, "Status: " + std::string(nameOf(report.status))};
  // The failure line appears only when there is a reason, so the lines after it shift by one.
  if (report.failureReason) lines.push_back("Failure: " + *report.failureReason);
  lines.push_back("Selected chunk: " + selected.chunkId);
  lines.push_back("Selected parser mode: " + std::string(nameOf(selected.mode)));
  lines.push_back("Score: " + jsToFixed(selected.score, 3));
  lines.push_back("Confidence: " + std::string(nameOf(selected.confidence)));
  lines.push_back("Notes decoded: " + std::to_string(selected.notesDecoded));
  lines.push_back("Controllers decoded: " + std::to_string(selected.controllersDecoded));
  lines.push_back("Unknown events: " + std::to_string(selected.unknownEvents.size()));
  // A dash stands for no MIDI format, when no file was built.
  lines.push_back("MIDI format: " + (report.midiFormat ? std::to_string(*report.midiFormat) : std::string("-")));
  lines.push_back("Controller status: candidate/unverified");
  lines.push_back("Tracks:");
  for (const TrackStat& stat : report.trackStats) {
    // Channels are stored 0-based and shown 1-based, so channel 9 prints as 10.
    lines.push_back("  track=" + std::to_string(stat.track) + " channel=" + std::to_string(stat.channel + 1) +
                    " notes=" + std::to_string(stat.notes) + " controllers=" + std::to_string(stat.controllerEvents) +
                    " unknown=" + std::to_string(stat.unknownEvents) + " suspected=" + std::string(nameOf(stat.suspectedRole)));
  }
  lines.push_back("Controlled attempts:");
  for (const DecodeAttempt& attempt : *report.attempts) {
    // Scores print with three decimals, so 0.5 shows as 0.500.
    lines.push_back("  " + attempt.chunkId + " " + std::string(nameOf(attempt.mode)) + " score=" + jsToFixed(attempt.score, 3) +
                    " notes=" + std::to_string(attempt.notesDecoded) +
                    " unknown=" + std::to_string(attempt.unknownEvents.size()) + " confidence=" + std::string(nameOf(attempt.confidence)));
  }
  lines.push_back(kOriginalNote);
  return joinLines(lines);
}

Json kxxShortDebugJson(const std::string& sourceFileName, const std::string& cleanMidiFileName,
                       KxxExportStatus status, const std::string& reason) {
  Json json = Json::object();
  json["warning"] = kKxxDebugWarning;
  json["sourceFileName"] = sourceFileName;
  json["cleanMidiFileName"] = cleanMidiFileName;
  json["status"] = nameOf(status);
  json["reason"] = reason;
  return json;
}

std::string kxxShortDebugText(const std::string& sourceFileName, const std::string& cleanMidiFileName,
                              KxxExportStatus status, const std::string& reason) {
  // The empty element yields a blank line between the warning and the source line.
  return joinLines({kKxxDebugWarning, "", "Source: " + sourceFileName, "Clean MIDI: " + cleanMidiFileName,
                    "Status: " + std::string(nameOf(status)), "Reason: " + reason, kOriginalNote});
}

}  // namespace vexmoor
