/*
 * Tests for the report pipeline: disk, SysEx and full-export summaries; report text and JSON
 * rendering; the report built for a source; the session log; and the `report` command. The helpers
 * build `ScannedFile` fixtures with a fixed size of 1024 and labels and notes made from the
 * detection type name. That lets expected report lines be written straight from the fixture
 * arguments. `fullBackupRecord` fills every backup section so the text and JSON tests see each
 * package section at once. JSON tests compare key lists from `keysOf`, so they check field order
 * as well as presence.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/json_keys.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/full_export_summary.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/export/report_text.hpp"
#include "vexmoor/export/session_log.hpp"
#include "vexmoor/export/sysex_summary.hpp"

namespace vexmoor {
namespace {

// Fixed generation time passed to every `buildReport` call, so the "Generated:" line and the
// `generatedAt` field can be compared exactly.
constexpr const char* kTime = "2026-05-17T00:30:05.123Z";

// Builds a detected file whose id and path are both `path`. Its size is always 1024, which is why
// every expected report line reads "1024 bytes". Label and note come from the type name, so `type`
// "midi" renders as "Label of midi" and "Note of midi.".
ScannedFile makeFile(const std::string& path, const std::string& extension, const std::string& type,
                     bool unsupported = false) {
  ScannedFile file;
  file.id = path;
  file.path = path;
  // When `path` has no slash, `rfind` returns npos and npos + 1 wraps to 0, so the whole path
  // becomes the name.
  file.name = path.substr(path.rfind('/') + 1);
  file.extension = extension;
  file.size = 1024;
  // The type string must name a `DetectionType`. The result is dereferenced without a check.
  file.detection.type = *enumFromName<DetectionType>(type);
  file.detection.label = "Label of " + type;
  // The one `unsupported` flag drives both the confidence column ("unsupported" vs "likely") and
  // the detection's own unsupported flag, which the report uses for its raw-preservation wording.
  file.detection.confidence = unsupported ? DetectionConfidence::unsupported : DetectionConfidence::likely;
  file.detection.notes = {"Note of " + type + "."};
  file.detection.unsupported = unsupported;
  return file;
}

// Every block is 16 bytes long with status `sequenceSuspected`, matching the "length=16" expected
// in the rendered block lines.
ContainerBlock makeBlock(std::string_view type, std::uint64_t offset, const std::string& marker) {
  ContainerBlock block;
  block.type = enumFromName<BlockType>(type).value();
  block.offset = offset;
  block.length = 16;
  block.confidence = 0.7;
  block.marker = marker;
  block.status = BlockStatus::sequenceSuspected;
  return block;
}

// Wraps `makeFile` as an all-data file with extension "T01", even when the path ends in T02 or
// T03, and attaches a container analysis. Its `conversionStatus` text is what block lines print
// after "status=".
ScannedFile makeContainer(const std::string& path, std::vector<ContainerBlock> blocks) {
  ScannedFile file = makeFile(path, "T01", "all-data");
  ContainerAnalysis analysis;
  analysis.sourceFileName = file.name;
  analysis.containerType = "all-data-t";
  analysis.fileSize = file.size;
  analysis.blocks = std::move(blocks);
  analysis.conversionStatus = "sequence suspected, parser incomplete";
  file.containerAnalysis = analysis;
  return file;
}

// Folder source labelled "DISK", rendered as "Source: DISK (folder)" in the text report.
SourceRecord folderSource() {
  SourceRecord source;
  source.kind = SourceKind::folder;
  source.label = "DISK";
  source.fileCount = 1;
  source.byteSize = 1024;
  return source;
}

// `getline` strips each line feed. A trailing line feed adds no final empty entry, but a blank
// line in the middle becomes an empty string, which the no-blank-line test relies on.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Matches whole lines only, so a line that merely starts with the expected text does not count.
bool hasLine(const std::string& text, const std::string& line) {
  for (const auto& l : splitLines(text)) {
    if (l == line) return true;
  }
  return false;
}

// Substring search anywhere in the text, used both for multi-line fragments and for checking that
// a section is absent.
bool containsText(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using testing::keysOf;

// A backup record with every section filled, as a MIDI export leaves it.
BackupRecord fullBackupRecord(const std::vector<ScannedFile>& files) {
  BackupRecord b;
  b.backupFolderName = "Disk_001_2026-05-17_00-30-05";
  // Rendered as "File backup: not-started (0 copied, 0 failed)".
  b.fileBackup = FileBackupRecord{FileBackupStatus::notStarted, 0, 0};
  b.rawImage =
      RawImageRecord{RawImageStatus::notAvailable, std::nullopt, "Raw image backup was not requested by MIDI export."};
  // Positional counts rendered as "Exports: 1 MIDI, 0 SysEx, 0 raw".
  b.exports = ExportsRecord{1, 0, 0};
  SysexSummaryOptions options;
  options.exported = 0;
  // With `exported` set to 0, this SysEx section comes from the options overload, so voice
  // candidates are reported as unsupported rather than ignored.
  b.sysexExport = summarizeSysex(files, options).report;
  FullExportInput input;
  input.sourceFilesScanned = files.size();
  // The counters are brace-initialized positionally. Reordering the members of the MIDI counter
  // type would silently change what each number means here and in the text checks below.
  input.midi = {2, 1, 0, 1, {{"DISK/A.K01", "midi/A.mid", "midi", "low", {"w"}}}};
  input.warnings = {"Single-purpose midi action; unrelated export families were not run."};
  input.debugFilesWritten = std::vector<std::string>{"debug/A.decode.json"};
  b.fullExport = summarizeFullExport(input);
  // Positional fields attempted, converted, preservedRaw and failures. They render as "KSEQ
  // conversion: 1/2 converted, 0 raw preserved" plus one "KSEQ fallback:" line per failure.
  b.kseq = KseqRecord{2, 1, 0, {"DISK/B.K02: no events"}};
  MidiDecodeSummary m;
  m.attempted = true;
  m.kxxFilesFound = 2;
  m.successful = 1;
  m.failed = 1;
  KxxExportedFile exported;
  exported.source = "DISK/A.K01";
  exported.midi = "midi/A.mid";
  exported.debug = "debug/A.decode.json";
  exported.confidence = KxxConfidence::low;
  m.exportedFiles.push_back(exported);
  // Rendered as a multi-line entry whose "reason:" and "debug:" lines come from the two optional
  // strings.
  m.failedFiles.push_back({"DISK/B.K02", KxxExportStatus::failed, std::string("no events"), std::string("debug/B.decode.json")});
  b.midiDecode = m;
  return b;
}

// An empty file list yields exactly one state, `nothingFound`, and reports the disk as unread. A
// lone unsupported KSEQ candidate instead yields rescue-ready plus decoder-pending, with a single
// future item.
TEST(DiskSummary, EmptyListAndSequenceOnly) {
  const DiskSummary empty = summarizeDisk({});
  EXPECT_EQ(empty.states, std::vector<DiskState>{DiskState::nothingFound});
  EXPECT_TRUE(empty.availableNow.empty());
  EXPECT_FALSE(empty.diskRead);

  const std::vector<ScannedFile> files = {makeFile("DISK/S.M01", "M01", "kseq-candidate", true)};
  const DiskSummary sequence = summarizeDisk(files);
  EXPECT_EQ(sequence.states, (std::vector<DiskState>{DiskState::rescueReady, DiskState::decoderPending}));
  EXPECT_EQ(sequence.future,
            std::vector<std::string>{"Convert native Yamaha sequences to Standard MIDI when decoder support is complete"});
  EXPECT_EQ(sequence.availableNow, (std::vector<std::string>{"Save Rescue Package", "Save Analysis Report"}));
}

// Five fixtures cover a plain MIDI file, a SysEx file, a sequence, a voice bank and an all-data
// container with three blocks. This checks that counts draw on container blocks as well as whole
// files.
TEST(DiskSummary, CountsFilesAndBlocks) {
  const std::vector<ScannedFile> files = {
      makeFile("DISK/A.MID", "MID", "midi"),
      makeFile("DISK/B.SYX", "SYX", "sysex"),
      makeFile("DISK/C.k07", "K07", "sequence"),
      makeFile("DISK/V.T02", "T02", "voice-bank"),
      makeContainer("DISK/D.T01", {makeBlock("yamaha-sysex", 40, "F0 43"), makeBlock("voice-data", 60, "VOICE"),
                                   makeBlock("embedded-standard-midi", 80, "MThd")}),
  };
  // The SysEx and voice counts of 2 each pair one whole file with one container block of the
  // matching kind. The "MThd" block counts as embedded MIDI, separate from the standard MIDI file.
  const DiskSummary d = summarizeDisk(files);
  EXPECT_EQ(d.states, (std::vector<DiskState>{DiskState::rescueReady, DiskState::sysexReady, DiskState::midiReady}));
  EXPECT_EQ(d.allDataContainers, 1u);
  EXPECT_EQ(d.sequenceContainers, 1u);
  EXPECT_EQ(d.sysexCandidates, 2u);
  EXPECT_EQ(d.voiceSoundCandidates, 2u);
  EXPECT_EQ(d.standardMidiFiles, 1u);
  EXPECT_EQ(d.embeddedMidiFiles, 1u);
  EXPECT_TRUE(d.future.empty());
}

// The two `summarizeSysex` overloads differ. The bare exported-count form neither counts
// voice-bank files as unsupported nor marks the report attempted, while default options count both
// voice banks and mark it attempted.
TEST(SysexSummary, BareNumberAndOptionsRecordDifferForVoiceCandidates) {
  const std::vector<ScannedFile> files = {makeFile("DISK/V.T02", "T02", "voice-bank"),
                                          makeFile("DISK/W.T03", "T03", "voice-bank")};
  const SysexSummary bare = summarizeSysex(files, 0);
  EXPECT_EQ(bare.report.unsupportedVoiceSound, 0u);
  EXPECT_EQ(bare.status, SysexStatus::notAvailable);
  EXPECT_EQ(bare.message, "No real Yamaha SysEx frames found in this file. The original stays in the source.");
  EXPECT_FALSE(bare.report.attempted);

  const SysexSummary options = summarizeSysex(files, SysexSummaryOptions{});
  EXPECT_EQ(options.report.unsupportedVoiceSound, 2u);
  EXPECT_EQ(options.status, SysexStatus::unsupported);
  EXPECT_TRUE(options.report.attempted);
}

TEST(SysexSummary, ExportedCountsSplitIntoEmbeddedAndConverted) {
  const std::vector<ScannedFile> files = {makeFile("DISK/B.SYX", "SYX", "sysex"),
                                          makeFile("DISK/V.T02", "T02", "voice-bank")};
  // With 3 exported and only one ready SysEx file, 1 is counted as embedded and the remaining 3 -
  // 1 = 2 as converted voice data, even though only one voice-bank file exists.
  const SysexSummary s = summarizeSysex(files, 3);
  EXPECT_EQ(s.status, SysexStatus::success);
  EXPECT_EQ(s.message, "SysEx export complete: 3 file(s).");
  EXPECT_EQ(s.report.embeddedSysExExported, 1u);  // min(3, 1 ready)
  EXPECT_EQ(s.report.voiceSoundConverted, 2u);

  // With nothing exported, the status depends on whether any ready SysEx file exists. Here one
  // does, so the status is ready; an empty list gives the "not found" message instead.
  const SysexSummary ready = summarizeSysex(files, 0);
  EXPECT_EQ(ready.status, SysexStatus::ready);
  EXPECT_EQ(ready.message, "1 ready SysEx file(s) found.");
  EXPECT_EQ(summarizeSysex({}, 0).message, "No real Yamaha SysEx frames found.");

  // `keysOf` returns keys in stored order, so these comparisons fix the JSON field order, not just
  // the field set.
  const Json json = toJson(s);
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"canExport", "readySysExFiles", "voiceSoundCandidates",
                                                     "exported", "status", "message", "report"}));
  EXPECT_EQ(keysOf(json["report"]),
            (std::vector<std::string>{"attempted", "readySysExFiles", "voiceSoundCandidates", "embeddedSysExExported",
                                      "voiceSoundConverted", "exported", "unsupportedVoiceSound", "status", "message",
                                      "files"}));
}

// A run with only raw counters and no converted output still succeeds, but gets the no-output
// warning appended last. `debug.unsupportedReasons` copies the input warnings only, without that
// appended line.
TEST(FullExportSummary, StatusAndTheNoOutputWarning) {
  FullExportInput backup;
  backup.sourceFilesScanned = 7;
  backup.raw = emptyCounters();
  backup.warnings = {"Single-purpose backup action; unrelated export families were not run."};
  const FullExportSummary b = summarizeFullExport(backup);
  EXPECT_EQ(b.status, FullExportStatus::success);
  EXPECT_EQ(b.warnings.back(), "No converted MIDI/SysEx output was produced. Raw preservation remains available.");
  EXPECT_EQ(b.debug.unsupportedReasons, backup.warnings);

  FullExportInput midi;
  midi.midi.attempted = 1;
  midi.midi.failed = 1;
  // One attempted MIDI conversion that failed makes the whole export status failed.
  EXPECT_EQ(summarizeFullExport(midi).status, FullExportStatus::failed);

  FullExportInput voice;
  // Positional voice counters where one item converted and one did not give a partial status. That
  // one unconverted item shows up as `unsupportedPreservedAsRaw` 1, and because output exists no
  // warning is added.
  voice.voiceSound = {2, 1, 1, 0, {}};
  const FullExportSummary v = summarizeFullExport(voice);
  EXPECT_EQ(v.status, FullExportStatus::partial);
  EXPECT_EQ(v.warnings.size(), 0u);  // one output was produced
  EXPECT_EQ(v.sysex.unsupportedPreservedAsRaw, 1u);
}

// Left unset, the ready and embedded SysEx counts are taken from the SysEx counters (4 and 3). Set
// explicitly to 0, they stay 0, so a given zero is never replaced by a derived value.
TEST(FullExportSummary, AGivenZeroIsPresentOnlyAbsenceIsDerived) {
  FullExportInput input;
  input.sysex = {4, 3, 0, 0, {}};
  const FullExportSummary derived = summarizeFullExport(input);
  EXPECT_EQ(derived.sysex.readySysExFiles, 4u);
  EXPECT_EQ(derived.sysex.embeddedSysExExported, 3u);

  input.readySysExFiles = 0;
  input.embeddedSysExExported = 0;
  const FullExportSummary given = summarizeFullExport(input);
  EXPECT_EQ(given.sysex.readySysExFiles, 0u);
  EXPECT_EQ(given.sysex.embeddedSysExExported, 0u);
}

// Extra SysEx fields follow the five common counter fields, and `raw` gets one extra `preserved`
// field taken from its second counter (2).
TEST(FullExportSummary, AddedFieldsFollowTheRecordsOwn) {
  FullExportInput input;
  input.raw = {2, 2, 0, 0, {}};
  const Json json = toJson(summarizeFullExport(input));
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"attempted", "status", "sourceFilesScanned", "midi", "sysex",
                                                     "voiceSound", "performance", "system", "raw", "debug",
                                                     "warnings"}));
  EXPECT_EQ(keysOf(json["sysex"]),
            (std::vector<std::string>{"attempted", "exported", "unsupported", "failed", "files", "readySysExFiles",
                                      "embeddedSysExExported", "voiceSoundCandidates", "voiceSoundConverted",
                                      "performanceCandidates", "performanceConverted", "systemCandidates",
                                      "systemConverted", "unsupportedPreservedAsRaw"}));
  EXPECT_EQ(keysOf(json["raw"]),
            (std::vector<std::string>{"attempted", "exported", "unsupported", "failed", "files", "preserved"}));
  EXPECT_EQ(json["raw"]["preserved"], 2);
  EXPECT_EQ(keysOf(json["debug"]), (std::vector<std::string>{"filesWritten", "candidateCount", "unsupportedReasons"}));
}

// With no source and no files, the text still has the fixed title, underline, time and source
// lines, then one placeholder line per empty section. It must not end with a line feed.
TEST(ReportText, EmptyList) {
  const std::string text = reportText(buildReport(std::nullopt, {}, {}, std::nullopt, kTime));
  const auto lines = splitLines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Vexmoor Report");
  EXPECT_EQ(lines[1], "==============");
  EXPECT_EQ(lines[2], std::string("Generated: ") + kTime);
  EXPECT_EQ(lines[3], "Source: No source selected");
  for (const char* line : {"No disk/folder data has been read yet.", "0 file(s) found.", "- Nothing ready yet",
                           "No Yamaha All Data containers analyzed.", "No Yamaha All Data container tree available.",
                           "No warnings recorded.", "MIDI export availability: no supported MIDI data found."}) {
    EXPECT_TRUE(hasLine(text, line)) << line;
  }
  EXPECT_NE(text.back(), '\n');
}

// Without a backup record, none of the package-only section headers may appear anywhere, while
// file and MIDI availability lines still do.
TEST(ReportText, WithoutBackupRecordHasNoPackageSections) {
  const std::vector<ScannedFile> files = {makeFile("DISK/A.MID", "MID", "midi")};
  const std::string text = reportText(buildReport(folderSource(), files, {}, std::nullopt, kTime));
  for (const char* part : {"Backup folder", "SysEx Export:", "Full Export:", "KSEQ conversion",
                           "Experimental MIDI Decode:", "File backup:", "Exports:"}) {
    EXPECT_FALSE(containsText(text, part)) << part;
  }
  EXPECT_TRUE(hasLine(text, "Source: DISK (folder)"));
  EXPECT_TRUE(hasLine(text, "DISK/A.MID | 1024 bytes | Label of midi | likely | MIDI exportable"));
  EXPECT_TRUE(hasLine(text, "MIDI export availability: Standard MIDI files can be copied/exported."));
}

// Empty warning strings and multi-line decode entries must not produce blank lines. The decode
// entry shows "unknown" and 0 for parser, chunk and counts because the exported fixture sets only
// source, midi, debug and confidence.
TEST(ReportText, FullBackupRecordHasNoEmptyLineAndMultiLineDecodeEntries) {
  std::vector<ScannedFile> files = {makeFile("DISK/A.K01", "K01", "sequence", true),
                                    makeFile("DISK/V.T02", "T02", "voice-bank")};
  BackupRecord backup = fullBackupRecord(files);
  // An added SysEx file with a manifest path, rendered as an arrow line followed by an indented
  // "Manifest:" line.
  backup.sysexExport->files.push_back({"DISK/V.T02", std::nullopt, "sysex/V.syx",
                                       std::string("debug/zi2da77-safe/V.syx.manifest.json"),
                                       "zi2da77-safe-voice-bank", "high", {}});
  // Fields are source, wanted path and written path. The text names the written path and notes
  // that the wanted one was already taken; the JSON `written` key checked later confirms the third
  // field.
  backup.packagePathChanges.push_back({"DISK/a?b.T01", "original_files/DISK/a_b.T01", "original_files/DISK/a_b_2.T01"});
  // Empty texts in the data must not leave blank lines either.
  const std::string text =
      reportText(buildReport(folderSource(), files, {"", "one warning"}, backup, kTime));

  EXPECT_FALSE(containsText(text, "\n\n"));
  for (const auto& line : splitLines(text)) EXPECT_FALSE(line.empty());

  const std::string decodeEntry =
      "- DISK/A.K01 -> midi/A.mid\n  status: success\n  confidence: low\n  parser: unknown\n  chunk: unknown\n"
      "  notes decoded: 0\n  tracks decoded: 0\n  warning: experimental / unverified\n"
      "- DISK/B.K02\n  status: failed\n  reason: no events\n  debug: debug/B.decode.json\n"
      "  original: not copied by this export; it stays in the source and in any backup package\n";
  EXPECT_TRUE(containsText(text, decodeEntry));
  for (const char* line :
       {"Backup folder: Disk_001_2026-05-17_00-30-05", "File backup: not-started (0 copied, 0 failed)",
        "Raw image: not-available - Raw image backup was not requested by MIDI export.",
        "Exports: 1 MIDI, 0 SysEx, 0 raw",
        "Package path changed: DISK/a?b.T01 -> original_files/DISK/a_b_2.T01 (original_files/DISK/a_b.T01 was "
        "already taken)",
        "SysEx Export:", "- Attempted: yes", "- Status: unsupported",
        "- DISK/V.T02 -> sysex/V.syx (zi2da77-safe-voice-bank, high)",
        "  Manifest: debug/zi2da77-safe/V.syx.manifest.json", "Full Export:", "- Status: failed",
        "- MIDI exported: 1", "- Debug written: debug/A.decode.json",
        "- Warning: Single-purpose midi action; unrelated export families were not run.",
        "KSEQ conversion: 1/2 converted, 0 raw preserved", "KSEQ fallback: DISK/B.K02: no events",
        "Experimental MIDI Decode:", "Kxx files found: 2", "MIDI low confidence: 0", "one warning"}) {
    EXPECT_TRUE(hasLine(text, line)) << line;
  }
}

// Twenty blocks at offsets 100, 110, …, 290 are counted in full, but only the first twelve are
// listed, ending at 100 + 10 × 11 = 210. Offset 220 would be the thirteenth. The first block's
// empty marker renders as "n/a".
TEST(ReportText, ContainerWithTwentyBlocksListsTwelve) {
  std::vector<ContainerBlock> blocks;
  for (int i = 0; i < 20; ++i) blocks.push_back(makeBlock("embedded-kseq", 100 + 10 * i, i == 0 ? "" : "KSEQ"));
  const std::vector<ScannedFile> files = {makeContainer("DISK/BIG.T01", blocks)};
  const std::string text = reportText(buildReport(folderSource(), files, {}, std::nullopt, kTime));

  EXPECT_TRUE(hasLine(text, "  blocks: 20"));
  EXPECT_TRUE(hasLine(text, "  - embedded-kseq offset=100 length=16 marker=n/a status=sequence suspected, parser incomplete"));
  EXPECT_TRUE(hasLine(text, "  - embedded-kseq offset=210 length=16 marker=KSEQ status=sequence suspected, parser incomplete"));
  EXPECT_FALSE(containsText(text, "offset=220 "));
  int listed = 0;
  // `rfind(prefix, 0) == 0` is a starts-with test, so only listed block lines are counted.
  for (const auto& line : splitLines(text)) listed += line.rfind("  - embedded-kseq offset=", 0) == 0 ? 1 : 0;
  EXPECT_EQ(listed, 12);
  EXPECT_TRUE(hasLine(text, "DISK/BIG.T01 | 1024 bytes | Label of all-data | likely | sequence candidate / native "
                            "MIDI export pending"));
  // The container tree's root line is the bare file name, not the full path.
  EXPECT_TRUE(hasLine(text, "BIG.T01"));  // the container tree root
}

// Each fixture selects a different availability tag in its file line. The digest is appended as "|
// sha256 …" only when set, and unsupported files get a separate notes line.
TEST(ReportText, FileNotesAndUnsupportedNotes) {
  ScannedFile withDigest = makeFile("DISK/B.SYX", "SYX", "sysex");
  withDigest.sha256 = std::string(64, 'a');
  const std::vector<ScannedFile> files = {
      withDigest,
      makeFile("DISK/S.M01", "M01", "kseq-candidate", true),
      makeFile("DISK/X.MID", "MID", "midi", true),
      makeFile("DISK/N.TXT", "TXT", "sample"),
      makeContainer("DISK/E.T01", {makeBlock("embedded-standard-midi", 8, "MThd")}),
      makeContainer("DISK/F.T02", {makeBlock("yamaha-sysex", 8, "F0 43")}),
      makeContainer("DISK/G.T03", {}),
  };
  const std::string text = reportText(buildReport(folderSource(), files, {}, std::nullopt, kTime));
  for (const char* line : {
           "DISK/B.SYX | 1024 bytes | Label of sysex | likely | SysEx exportable | sha256 "
           "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
           "DISK/X.MID | 1024 bytes | Label of midi | unsupported | unsupported / preserve raw",
           "DISK/N.TXT | 1024 bytes | Label of sample | likely | analyzable",
           "DISK/E.T01 | 1024 bytes | Label of all-data | likely | embedded MIDI exportable",
           "DISK/F.T02 | 1024 bytes | Label of all-data | likely | SysEx extractable",
           "DISK/G.T03 | 1024 bytes | Label of all-data | likely | container analyzable",
           "DISK/S.M01: KSEQ candidate: MIDI conversion is planned but not implemented; a backup keeps it unchanged. Note of "
           "kseq-candidate.",
           "DISK/X.MID: Note of midi.",
           "Detected summary: 4 sequence candidates, 0 MIDI, 1 SysEx, 0 unknown",
       }) {
    EXPECT_TRUE(hasLine(text, line)) << line;
  }
}

// The JSON report has no final line feed and writes a missing source as an explicit null. It also
// adds `backup` after `warnings` only when a backup record is given.
TEST(ReportJson, FieldOrderNullSourceAndNoFinalLineFeed) {
  const std::string withoutSource = reportJson(buildReport(std::nullopt, {}, {}, std::nullopt, kTime));
  EXPECT_NE(withoutSource.back(), '\n');
  const Json parsed = Json::parse(withoutSource);
  EXPECT_EQ(keysOf(parsed), (std::vector<std::string>{"app", "generatedAt", "source", "files", "warnings"}));
  EXPECT_TRUE(parsed["source"].is_null());
  EXPECT_TRUE(containsText(withoutSource, "\"source\": null,"));
  EXPECT_TRUE(containsText(withoutSource, "\"files\": [],"));

  const std::vector<ScannedFile> files = {makeFile("DISK/A.K01", "K01", "sequence", true)};
  BackupRecord backup = fullBackupRecord(files);
  backup.packagePathChanges.push_back({"DISK/a?b.T01", "original_files/DISK/a_b.T01", "original_files/DISK/a_b_2.T01"});
  const Json full = Json::parse(reportJson(buildReport(folderSource(), files, {"w"}, backup, kTime)));
  EXPECT_EQ(keysOf(full), (std::vector<std::string>{"app", "generatedAt", "source", "files", "warnings", "backup"}));
  EXPECT_EQ(keysOf(full["backup"]),
            (std::vector<std::string>{"backupFolderName", "fileBackup", "rawImage", "exports", "sysexExport",
                                      "fullExport", "kseq", "midiDecode", "packagePathChanges"}));
  EXPECT_EQ(keysOf(full["backup"]["rawImage"]), (std::vector<std::string>{"status", "reason"}));
  EXPECT_EQ(keysOf(full["backup"]["kseq"]),
            (std::vector<std::string>{"attempted", "converted", "preservedRaw", "failures"}));
  EXPECT_EQ(full["backup"]["packagePathChanges"][0]["written"], "original_files/DISK/a_b_2.T01");
  EXPECT_EQ(full["files"][0]["path"], "DISK/A.K01");

  // A record holding only some sections keeps them in the same order.
  BackupRecord partial;
  // Sections are assigned out of order here, yet the JSON lists only the set ones, in the record's
  // fixed order.
  partial.midiDecode = MidiDecodeSummary{};
  partial.backupFolderName = "P";
  partial.sysexExport = SysexReportRecord{};
  const Json partialJson = toJson(partial);
  EXPECT_EQ(keysOf(partialJson), (std::vector<std::string>{"backupFolderName", "sysexExport", "midiDecode"}));
}

// Warnings come only from the unsupported KSEQ candidate, the container with no MIDI path and the
// unsupported synth file. The plain MIDI file and the voice bank add none.
TEST(ReportForSource, WarningsFromFilesAndTheSysexSection) {
  const std::vector<ScannedFile> files = {
      makeFile("DISK/S.M01", "M01", "kseq-candidate", true),
      makeContainer("DISK/D.T01", {}),
      makeFile("DISK/J.J01", "J01", "synth-all", true),
      makeFile("DISK/A.MID", "MID", "midi"),
      makeFile("DISK/V.T02", "T02", "voice-bank"),
  };
  const ReportRecord report = buildReportRecord(folderSource(), files, std::nullopt, kTime);
  EXPECT_EQ(report.warnings,
            (std::vector<std::string>{
                "DISK/S.M01: KSEQ candidate: MIDI conversion is planned but not implemented; a backup keeps it unchanged.",
                "DISK/D.T01: MIDI export unavailable. Next decoder step: implement .T01 marker extraction for "
                "SY80_SEQALL / COM-KSEQ / SY1_SEQ, then decode events to Standard MIDI.",
                "DISK/J.J01: Label of synth-all is unsupported; a backup keeps it as raw data."}));
  // No package yet: the backup record holds only the SysEx section.
  ASSERT_TRUE(report.backup && report.backup->sysexExport);
  // Before any package exists, the backup record carries only the SysEx section, built from the
  // scanned files.
  EXPECT_FALSE(report.backup->backupFolderName);
  EXPECT_EQ(report.backup->sysexExport->status, SysexStatus::notAvailable);
  EXPECT_EQ(report.backup->sysexExport->voiceSoundCandidates, 1u);

  BackupRecord last;
  last.backupFolderName = "Disk_002";
  last.exports = ExportsRecord{0, 2, 0};
  // Given a previous backup whose exports list 2 SysEx files, the SysEx section reports 2 exported
  // and a success status.
  const ReportRecord after = buildReportRecord(folderSource(), files, last, kTime);
  EXPECT_EQ(after.backup->sysexExport->exported, 2u);
  EXPECT_EQ(after.backup->sysexExport->status, SysexStatus::success);

  // With no source and no files, no backup record is built at all.
  EXPECT_FALSE(buildReportRecord(std::nullopt, {}, std::nullopt, kTime).backup);
}

TEST(SessionLog, LinesAndTextForm) {
  // Each time field is zero-padded to two digits inside brackets.
  EXPECT_EQ(sessionLogLine({9, 5, 7}, "Hello"), "[09:05:07] Hello");
  // A started log already holds two lines stamped with the start time.
  SessionLog log = SessionLog::started({14, 3, 27});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[14:03:27] Ready. Select a folder, image, or mock disk.",
                                                   "[14:03:27] Read-only mode is active."}));
  log.append({23, 59, 59}, "Backup started in File Backup mode.");
  // Lines are joined with line feeds and there is no trailing line feed.
  EXPECT_EQ(log.text(),
            "[14:03:27] Ready. Select a folder, image, or mock disk.\n[14:03:27] Read-only mode is active.\n"
            "[23:59:59] Backup started in File Backup mode.");
  // Clearing drops every earlier line and leaves a single "Log cleared." line stamped with the
  // clear time.
  log.clear({0, 0, 1});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[00:00:01] Log cleared."});
}

// Runs the real command line. The mock disk has seven files, no warnings and no digests, and both
// the text and JSON forms must succeed with exit code 0.
TEST(ReportCommand, MockDiskTextAndJson) {
  const testing::CliRun textRun = testing::runCli("report --mock");
  ASSERT_EQ(textRun.exitCode, 0) << textRun.err;
  const std::string& text = textRun.out;
  EXPECT_EQ(text.rfind("Vexmoor Report\n==============\nGenerated: ", 0), 0u);
  EXPECT_TRUE(hasLine(text, "7 file(s) found."));
  EXPECT_TRUE(hasLine(text, "No warnings recorded."));
  EXPECT_FALSE(containsText(text, "sha256"));  // mock files have no digest
  EXPECT_FALSE(containsText(text, "Backup folder"));
  EXPECT_FALSE(containsText(text, "\n\n"));

  const testing::CliRun jsonRun = testing::runCli("report --mock --json");
  ASSERT_EQ(jsonRun.exitCode, 0) << jsonRun.err;
  const Json parsed = Json::parse(jsonRun.out);
  EXPECT_EQ(keysOf(parsed), (std::vector<std::string>{"app", "generatedAt", "source", "files", "warnings"}));
  EXPECT_EQ(parsed["source"]["kind"], "mock");
  EXPECT_EQ(parsed["files"].size(), 7u);
  EXPECT_TRUE(parsed["warnings"].empty());

  // A missing source argument and a path that does not exist both end with exit code 2.
  EXPECT_EQ(testing::runCli("report").exitCode, 2);
  EXPECT_EQ(testing::runCli("report /nonexistent/vexmoor/source").exitCode, 2);
}

}  // namespace
}  // namespace vexmoor
