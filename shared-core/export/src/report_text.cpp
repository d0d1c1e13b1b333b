/*
 * Renders a ReportRecord as the plain-text report. reportText writes a title and source header,
 * then calls the add* helpers in a fixed order: summary, detected counts, backup and export
 * details when a backup exists, container analysis, container tree, songs, files, warnings and
 * unsupported notes. Every helper appends to one shared Lines vector. Counts and predicates come
 * from summarizeDisk and the summary_terms helpers. The finished lines pass through shownText and
 * are joined with newlines.
 */
#include "vexmoor/common/shown_text.hpp"
#include "vexmoor/export/report_text.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/export_package_texts.hpp"
#include "vexmoor/export/session_log.hpp"
#include "vexmoor/export/summary_terms.hpp"

namespace vexmoor {
namespace {

// Caps the per-container block listing. A container with 30 blocks still reports "blocks: 30" but
// lists only the first 12.
constexpr std::size_t kBlocksListedPerContainer = 12;

using Lines = std::vector<std::string>;

std::string num(std::uint64_t value) { return std::to_string(value); }

std::string yesNo(bool value) { return value ? "yes" : "no"; }

// The underline length is title.size(), a byte count, so "Summary" gets 7 dashes.
void heading(Lines& lines, std::string_view title) {
  lines.emplace_back(title);
  lines.emplace_back(title.size(), '-');
}

// The comma is added only once text is non-empty, so {"a","b"} gives "a, b". An empty part adds
// nothing, and while text is still empty it adds no comma either.
std::string joinWithCommas(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Separators are placed by index, so every gap gets a space even around empty parts: {"x","","y"}
// gives "x  y".
std::string joinWithSpaces(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text.push_back(' ');
    text += parts[i];
  }
  return text;
}

bool hasBlock(const ScannedFile& file, BlockType type) { return countBlocks(file, type) > 0; }

// Returns the note for a Files line; it starts with a space because addFiles appends it right
// after " |". Supported MIDI and SysEx are checked first, then All Data containers by their
// blocks, where embedded Standard MIDI wins over sequence and SysEx blocks. The unsupported flag
// is checked only after that, so an unsupported All Data file still gets a container note.
std::string fileNote(const ScannedFile& file) {
  const auto& d = file.detection;
  if (d.type == DetectionType::midi && !d.unsupported) return " MIDI exportable";
  if (d.type == DetectionType::sysex && !d.unsupported) return " SysEx exportable";
  if (d.type == DetectionType::allData) {
    const bool sequence = hasBlock(file, BlockType::embeddedKseq) || hasBlock(file, BlockType::possibleSequence);
    const bool sysex = hasBlock(file, BlockType::yamahaSysex);
    if (hasBlock(file, BlockType::embeddedStandardMidi)) return " embedded MIDI exportable";
    if (sequence && sysex) return " sequence candidate / native MIDI export pending; SysEx extractable";
    if (sequence) return " sequence candidate / native MIDI export pending";
    if (sysex) return " SysEx extractable";
    return " container analyzable";
  }
  if (d.unsupported) return " unsupported / preserve raw";
  return " analyzable";
}

// Only the first matching branch prints for the SysEx and MIDI sentences. Ready SysEx outranks
// Voice/Sound candidates, and exportable MIDI outranks detected native sequences. An empty
// Available now or Future list gets a placeholder, so each heading has at least one item.
void addSummary(Lines& lines, const DiskSummary& d) {
  heading(lines, "Summary");
  lines.push_back(d.diskRead ? "This disk/folder was read successfully." : "No disk/folder data has been read yet.");
  lines.push_back(num(d.filesFound) + " file(s) found.");
  lines.push_back(num(d.allDataContainers) + " Yamaha All Data container(s) found.");
  lines.push_back(d.sequenceContainers > 0 ? "Native Yamaha sequence data was detected in " +
                                                 num(d.sequenceContainers) + " container(s)."
                                           : "No native Yamaha sequence data was detected.");
  if (d.sysexCandidates > 0) {
    lines.push_back("Yamaha SysEx data was detected and can be exported.");
  } else if (d.voiceSoundCandidates > 0) {
    lines.push_back(
        "Yamaha Voice/Sound data was detected and can be attempted as experimental SysEx conversion.");
  } else {
    lines.push_back("No Yamaha SysEx data was detected.");
  }
  if (d.canExportMidi) {
    lines.push_back("Standard MIDI export is available for validated Standard MIDI data.");
  } else if (d.sequenceContainers > 0) {
    lines.push_back(
        "Standard MIDI export is not available yet because the native Yamaha event decoder is still under "
        "development.");
  } else {
    lines.push_back("Standard MIDI export is not available for this source.");
  }
  if (d.canSaveRescuePackage) lines.push_back("Save the rescue package to preserve all recoverable data.");

  heading(lines, "Available now");
  for (const auto& item : d.availableNow) lines.push_back("- " + item);
  if (d.availableNow.empty()) lines.push_back("- Nothing ready yet");

  heading(lines, "Future");
  for (const auto& item : d.future) lines.push_back("- " + item);
  if (d.future.empty()) lines.push_back("- No pending conversion work detected");
}

// Counts go by detection type alone. sequence, kseqCandidate and allData files are all sequence
// candidates, whatever blocks they hold. MIDI counts only supported files, while SysEx counts
// supported and unsupported files alike.
void addDetectedCounts(Lines& lines, const std::vector<ScannedFile>& files) {
  std::size_t sequence = 0, midi = 0, sysex = 0, unknown = 0;
  bool anyT01 = false;
  for (const auto& file : files) {
    const auto& d = file.detection;
    if (d.type == DetectionType::sequence || d.type == DetectionType::kseqCandidate ||
        d.type == DetectionType::allData) {
      ++sequence;
    }
    if (d.type == DetectionType::midi && !d.unsupported) ++midi;
    if (d.type == DetectionType::sysex) ++sysex;
    if (d.type == DetectionType::unknown) ++unknown;
    anyT01 = anyT01 || isT01Container(file);
  }
  lines.push_back("File count: " + num(files.size()));
  lines.push_back("Detected summary: " + num(sequence) + " sequence candidates, " + num(midi) + " MIDI, " +
                  num(sysex) + " SysEx, " + num(unknown) + " unknown");
  // The .T01 branch is checked first, so a single .T01 container replaces the midi > 0 message
  // even when other files hold exportable MIDI.
  if (anyT01) {
    lines.push_back(
        "MIDI export availability: unavailable for Yamaha SY .T01 sequence/all-data candidates; MIDI event "
        "decoding is not implemented yet.");
    lines.push_back(
        "Next decoder step: implement .T01 marker extraction for SY80_SEQALL / COM-KSEQ / SY1_SEQ, then decode "
        "events to Standard MIDI.");
  } else if (midi > 0) {
    lines.push_back("MIDI export availability: Standard MIDI files can be copied/exported.");
  } else {
    lines.push_back("MIDI export availability: no supported MIDI data found.");
  }
}

// Each backup part prints only when it is set. Every package path change gets its own line naming
// the source, the written path and the intended path that was taken.
void addBackupLines(Lines& lines, const BackupRecord& b) {
  if (b.backupFolderName) lines.push_back("Backup folder: " + *b.backupFolderName);
  if (b.fileBackup) {
    lines.push_back("File backup: " + std::string(nameOf(b.fileBackup->status)) + " (" +
                    num(b.fileBackup->copiedFiles) + " copied, " + num(b.fileBackup->failedFiles) + " failed)");
  }
  if (b.rawImage) {
    std::string line = "Raw image: " + std::string(nameOf(b.rawImage->status));
    if (b.rawImage->filename) line += " (" + *b.rawImage->filename + ")";
    if (b.rawImage->reason) line += " - " + *b.rawImage->reason;
    lines.push_back(line);
  }
  if (b.exports) {
    lines.push_back("Exports: " + num(b.exports->midiFiles) + " MIDI, " + num(b.exports->sysexFiles) + " SysEx, " +
                    num(b.exports->rawFiles) + " raw");
  }
  for (const auto& change : b.packagePathChanges) {
    lines.push_back("Package path changed: " + change.source + " -> " + change.written + " (" + change.intended +
                    " was already taken)");
  }
}

// A count of originals left out of the exported files: a backup package
// holds them as raw copies, an export says where they are.
std::string unconvertedLine(const std::string& family, std::size_t count, bool copiesHeld, const char* rawWord) {
  if (copiesHeld) return "- Unsupported " + family + " preserved as " + rawWord + ": " + num(count);
  return "- Unsupported " + family + " not exported: " + num(count) + " (" + kOriginalsStayElsewhere + ")";
}

// copiesHeld picks the wording of the unconverted Voice/Sound line. Each exported file adds "@
// offset" only when an offset is recorded. It adds an indented Manifest line only when a manifest
// exists.
void addSysexExport(Lines& lines, const SysexReportRecord& r, bool copiesHeld) {
  lines.push_back("SysEx Export:");
  lines.push_back("- Attempted: " + yesNo(r.attempted));
  lines.push_back("- Ready SysEx files: " + num(r.readySysExFiles));
  lines.push_back("- Voice/Sound candidates: " + num(r.voiceSoundCandidates));
  lines.push_back("- Embedded SysEx exported: " + num(r.embeddedSysExExported));
  lines.push_back("- Voice/Sound converted: " + num(r.voiceSoundConverted));
  lines.push_back("- Exported SysEx files: " + num(r.exported));
  lines.push_back(unconvertedLine("Voice/Sound", r.unsupportedVoiceSound, copiesHeld, "raw"));
  lines.push_back("- Status: " + std::string(nameOf(r.status)));
  lines.push_back("- Note: " + r.message);
  for (const auto& file : r.files) {
    std::string line = "- " + file.source;
    if (file.offset) line += " @ " + num(*file.offset);
    line += " -> " + file.sysex + " (" + file.blockType + ", " + file.confidence + ")";
    lines.push_back(line);
    if (file.manifest) lines.push_back("  Manifest: " + *file.manifest);
  }
}

// Performance and System are summed into single lines, so 2 performance and 1 system exports print
// as 3. The raw line says "preserved" only when copiesHeld is true.
void addFullExport(Lines& lines, const FullExportSummary& f, bool copiesHeld) {
  lines.push_back("Full Export:");
  lines.push_back("- Status: " + std::string(nameOf(f.status)));
  lines.push_back("- Files scanned: " + num(f.sourceFilesScanned));
  lines.push_back("- MIDI exported: " + num(f.midi.exported));
  lines.push_back("- SysEx exported: " + num(f.sysex.counters.exported));
  lines.push_back("- Voice/Sound converted to SysEx: " + num(f.voiceSound.exported));
  lines.push_back(unconvertedLine("Voice/Sound", f.voiceSound.unsupported, copiesHeld, "RAW"));
  lines.push_back("- Performance/System converted to SysEx: " + num(f.performance.exported + f.system.exported));
  lines.push_back(unconvertedLine("Performance/System", f.performance.unsupported + f.system.unsupported, copiesHeld,
                                  "RAW"));
  lines.push_back(copiesHeld ? "- Raw preserved: " + num(f.raw.preserved)
                             : "- Raw copies in this export: " + num(f.raw.preserved) + " (" +
                                   kOriginalsStayElsewhere + ")");
  for (const auto& path : f.debug.filesWritten) lines.push_back("- Debug written: " + path);
  for (const auto& warning : f.warnings) lines.push_back("- Warning: " + warning);
}

void addKseq(Lines& lines, const KseqRecord& k) {
  // The counts print as converted over attempted, so 3 of 5 reads "3/5 converted". Each failure
  // follows on its own fallback line.
  lines.push_back("KSEQ conversion: " + num(k.converted) + "/" + num(k.attempted) + " converted, " +
                  num(k.preservedRaw) + " raw preserved");
  for (const auto& failure : k.failures) lines.push_back("KSEQ fallback: " + failure);
}

void addSongDecode(Lines& lines, const SongDecodeSummary& s) {
  lines.push_back("Song Decoder:");
  lines.push_back("Songs exported: " + num(s.exported));
  lines.push_back("Decoded, unverified rules used: " + num(s.unverifiedRulesUsed));
  lines.push_back("Songs failed: " + num(s.failed));
  // Each file prints its source, adding " -> midi" only when a MIDI path exists. The song and
  // status lines follow, then any unverified rules and any reason, and always the debug line.
  for (const auto& f : s.files) {
    lines.push_back("- " + f.source + (f.midi ? " -> " + *f.midi : std::string()));
    lines.push_back("  song: " + songShapeText(f.song) + ", " + songNotesText(f.song));
    lines.push_back("  status: " + f.outcome);
    if (!f.song.unverifiedRules.empty()) lines.push_back("  unverified rules: " + joinWithCommas(f.song.unverifiedRules));
    if (f.reason) lines.push_back("  reason: " + *f.reason);
    lines.push_back("  debug: " + f.debug);
  }
}

void addMidiDecode(Lines& lines, const MidiDecodeSummary& m) {
  lines.push_back("Experimental MIDI Decode:");
  lines.push_back("Kxx files found: " + num(m.kxxFilesFound));
  lines.push_back("MIDI exported: " + num(m.successful));
  lines.push_back("MIDI failed: " + num(m.failed));
  lines.push_back("MIDI low confidence: " + num(m.lowConfidence));
  // Exported entries always print "status: success". Missing parser, chunk, note and track values
  // fall back to "unknown" or 0, so every entry has the same lines.
  for (const auto& e : m.exportedFiles) {
    lines.push_back("- " + e.source + " -> " + e.midi);
    lines.push_back("  status: success");
    lines.push_back("  confidence: " + std::string(nameOf(e.confidence)));
    lines.push_back("  parser: " + (e.parserMode ? std::string(nameOf(*e.parserMode)) : std::string("unknown")));
    lines.push_back("  chunk: " + e.chunkId.value_or("unknown"));
    lines.push_back("  notes decoded: " + num(e.notesDecoded.value_or(0)));
    lines.push_back("  tracks decoded: " + num(e.tracksDecoded.value_or(0)));
    lines.push_back("  warning: experimental / unverified");
  }
  for (const auto& f : m.failedFiles) {
    lines.push_back("- " + f.source);
    lines.push_back("  status: " + std::string(nameOf(f.status)));
    if (f.reason) lines.push_back("  reason: " + *f.reason);
    if (f.debug) lines.push_back("  debug: " + *f.debug);
    // Failed Kxx files exist only in a MIDI export, which copies no original.
    lines.push_back("  original: not copied by this export; it stays in the source and in any backup package");
  }
}

// Only files carrying a containerAnalysis appear. When none has one, a single placeholder line
// follows the heading.
void addContainerAnalysis(Lines& lines, const std::vector<ScannedFile>& files) {
  heading(lines, "Container Analysis");
  bool any = false;
  for (const auto& file : files) {
    if (!file.containerAnalysis) continue;
    any = true;
    const auto& a = *file.containerAnalysis;
    lines.push_back(file.path + ": " + a.conversionStatus);
    lines.push_back("  markers: " + num(a.markers.size()));
    lines.push_back("  blocks: " + num(a.blocks.size()));
    const std::size_t listed = std::min(a.blocks.size(), kBlocksListedPerContainer);
    for (std::size_t i = 0; i < listed; ++i) {
      const auto& block = a.blocks[i];
      // An empty marker prints as "n/a", so every block line keeps the same key=value layout.
      lines.push_back("  - " + std::string(nameOf(block.type)) + " offset=" + num(block.offset) + " length=" + num(block.length) +
                      " marker=" + (block.marker.empty() ? std::string("n/a") : block.marker) +
                      " status=" + std::string(nameOf(block.status)));
    }
    for (const auto& warning : a.warnings) lines.push_back("  warning: " + warning);
  }
  if (!any) lines.push_back("No Yamaha All Data containers analyzed.");
}

void addContainerTree(Lines& lines, const std::vector<ScannedFile>& files) {
  heading(lines, "Container Tree");
  bool any = false;
  // Walks the buildResultTree output three levels deep (root, folder, node) and prints only roots
  // of kind container. A missing children list ends that branch.
  for (const auto& root : buildResultTree(files)) {
    if (root.kind != NodeKind::container) continue;
    any = true;
    lines.push_back(root.name);
    if (!root.children) continue;
    for (const auto& folder : *root.children) {
      lines.push_back("  " + folder.name);
      if (!folder.children) continue;
      for (const auto& node : *folder.children) {
        // The label is node.marker, or typeLabel when there is no marker. Offset and length are
        // appended only when set, and status always ends the line.
        std::string line = "    - " + node.name + ": " + node.marker.value_or(node.typeLabel);
        if (node.offset) line += " @ " + num(*node.offset);
        if (node.length) line += " len " + num(*node.length);
        line += " | " + node.status;
        lines.push_back(line);
      }
    }
  }
  if (!any) lines.push_back("No Yamaha All Data container tree available.");
}

// Only a source holding a decoded song has this section.
void addSongs(Lines& lines, const std::vector<ScannedFile>& files) {
  // any_of runs before heading() so that a heading is never printed with nothing under it.
  const bool any = std::any_of(files.begin(), files.end(), [](const ScannedFile& file) { return file.song.has_value(); });
  if (!any) return;
  heading(lines, "Songs");
  for (const auto& file : files) {
    if (!file.song) continue;
    const SongFacts& song = *file.song;
    std::string line = file.path + ": " + songShapeText(song) + ", " + songNotesText(song) + " | " +
                       std::string(nameOf(song.container)) + " | " + songOutcomeText(song);
    if (!song.unverifiedRules.empty()) line += " (" + joinWithCommas(song.unverifiedRules) + ")";
    lines.push_back(line);
  }
}

// Writes one pipe-separated line per file, with optional song, disk-image and sha256 parts. The
// recovered check comes first, so a file that passes both checks gets only the recovered note.
void addFiles(Lines& lines, const std::vector<ScannedFile>& files) {
  heading(lines, "Files");
  for (const auto& file : files) {
    std::string line = file.path + " | " + num(file.size) + " bytes | " + file.detection.label + " | " +
                       std::string(nameOf(file.detection.confidence)) + " |" + fileNote(file);
    if (file.song) line += " | song " + songShapeText(*file.song) + ", " + songOutcomeText(*file.song);
    if (isRecoveredImageFile(file)) {
      line += " | recovered, deleted on the disk image: " + imageDamageText(*file.imageEntry);
    } else if (isDamagedImageFile(file)) {
      line += " | damaged on the disk image: " + imageDamageText(*file.imageEntry);
    }
    if (file.sha256) line += " | sha256 " + *file.sha256;
    lines.push_back(line);
  }
}

// Warnings print verbatim in their recorded order.
void addWarnings(Lines& lines, const std::vector<std::string>& warnings) {
  heading(lines, "Warnings");
  for (const auto& warning : warnings) lines.push_back(warning);
  if (warnings.empty()) lines.push_back("No warnings recorded.");
}

// Only files flagged unsupported are listed. The heading prints even when none qualify, and unlike
// other sections it gets no placeholder. The KSEQ sentence ends in a space, so the joined notes
// follow it directly.
void addUnsupportedNotes(Lines& lines, const std::vector<ScannedFile>& files) {
  heading(lines, "Unsupported Notes");
  for (const auto& file : files) {
    if (!file.detection.unsupported) continue;
    std::string line = file.path + ": ";
    if (file.detection.type == DetectionType::kseqCandidate) {
      line += "KSEQ candidate: MIDI conversion is planned but not implemented; a backup keeps it unchanged. ";
    }
    line += joinWithSpaces(file.detection.notes);
    lines.push_back(line);
  }
}

}  // namespace

// The order of the calls below is the order of the sections in the output.
std::string reportText(const ReportRecord& record) {
  Lines lines;
  const std::string title = "Vexmoor Report";
  lines.push_back(title);
  lines.emplace_back(title.size(), '=');
  lines.push_back("Generated: " + record.generatedAt);
  // A missing source still prints a fixed Source line, so the header always has one. The source
  // note is printed only when it is non-empty.
  if (record.source) {
    lines.push_back("Source: " + record.source->label + " (" + std::string(nameOf(record.source->kind)) + ")");
    if (!record.source->note.empty()) lines.push_back("Source note: " + record.source->note);
  } else {
    lines.push_back("Source: No source selected");
  }

  addSummary(lines, summarizeDisk(record.files));
  addDetectedCounts(lines, record.files);

  // !describesExport(b) becomes copiesHeld for the SysEx and full export sections. When the record
  // describes an export, unconverted counts are worded as not exported rather than as preserved
  // raw copies.
  if (record.backup) {
    const auto& b = *record.backup;
    addBackupLines(lines, b);
    if (b.sysexExport) addSysexExport(lines, *b.sysexExport, !describesExport(b));
    if (b.fullExport) addFullExport(lines, *b.fullExport, !describesExport(b));
    if (b.kseq) addKseq(lines, *b.kseq);
    if (b.midiDecode) addMidiDecode(lines, *b.midiDecode);
    if (b.songDecode) addSongDecode(lines, *b.songDecode);
  }

  addContainerAnalysis(lines, record.files);
  addContainerTree(lines, record.files);
  addSongs(lines, record.files);
  addFiles(lines, record.files);
  addWarnings(lines, record.warnings);
  addUnsupportedNotes(lines, record.files);

  // The sections follow each other without separating blank lines; a line
  // left empty by an empty text is dropped too.
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  for (auto& line : lines) {
    // shownText is applied to each kept line. joinLines then places newlines between the lines,
    // with none after the last.
    if (!line.empty()) kept.push_back(shownText(line));
  }
  return joinLines(kept);
}

}  // namespace vexmoor
