/*
 * Builds the session log lines shown once a source has loaded, and reads the local clock.
 * loadedSourceLog opens a SessionLog at the given time and stamps every line with that same time.
 * It names the source, counts the files and adds one line per .T01 container or per recognised or
 * unsupported file. For a folder it also adds totals by detection type. Files typed "unknown" that
 * are not unsupported get no line of their own.
 */
#include "package_session_log.hpp"

#include <ctime>

#include "vexmoor/export/summary_terms.hpp"

namespace vexmoor::cli {
namespace {

std::string sourceLine(const SourceRecord& source) {
  // A "mock" source ignores its label, and any kind other than mock or image is worded as a
  // folder.
  if (source.kind == "mock") return "Source selected: mock disk MOCK_DISK";
  if (source.kind == "image") return "Source selected: image " + source.label;
  return "Source selected: folder " + source.label;
}

bool isSequenceLike(const ScannedFile& file) {
  const std::string& type = file.detection.type;
  return type == "sequence" || type == "kseq-candidate" || type == "all-data";
}

}  // namespace

std::vector<std::string> loadedSourceLog(const SourceRecord& source, const std::vector<ScannedFile>& files,
                                         TimeOfDay at) {
  SessionLog log = SessionLog::started(at);
  log.append(at, sourceLine(source));
  log.append(at, "Files discovered: " + std::to_string(files.size()));
  for (const ScannedFile& file : files) {
    // The container check comes first, so a .T01 file gets the container line even when it is also
    // typed or unsupported.
    if (isT01Container(file)) {
      log.append(at, file.name + " — Yamaha SY All Data container — scanned for embedded sequencer data");
    } else if (file.detection.unsupported || file.detection.type != "unknown") {
      log.append(at, file.name + " — " + file.detection.label + " — " +
                         (file.detection.unsupported ? "Preserve raw" : "Exportable"));
    }
  }
  if (source.kind == "folder") {
    std::size_t sequence = 0, midi = 0, sysex = 0, unknown = 0;
    bool t01 = false;
    for (const ScannedFile& file : files) {
      sequence += isSequenceLike(file) ? 1 : 0;
      // Only supported MIDI files count here, while sequence, sysex and unknown ignore the
      // unsupported flag; two MIDI files, one unsupported, give "1 MIDI files".
      midi += file.detection.type == "midi" && !file.detection.unsupported ? 1 : 0;
      sysex += file.detection.type == "sysex" ? 1 : 0;
      unknown += file.detection.type == "unknown" ? 1 : 0;
      t01 = t01 || isT01Container(file);
    }
    log.append(at, "Scan complete: " + std::to_string(sequence) + " sequence candidates, " + std::to_string(midi) +
                       " MIDI files, " + std::to_string(sysex) + " SysEx files, " + std::to_string(unknown) +
                       " unknown.");
    if (t01) {
      log.append(at,
                 "Deep .T01 marker scan is not implemented yet. Next step: locate SY80_SEQALL / COM-KSEQ / SY1_SEQ "
                 "blocks.");
    }
  }
  return log.lines();
}

TimeOfDay localTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace vexmoor::cli
