/*
 * Checks that records the app exchanges as JSON read back into the same values their toJson wrote,
 * and that a bad field is refused with a message naming its path. A fixture folder is scanned into
 * ScannedFile records, then run through every package action with MemoryPackage to obtain results,
 * backup records, reports and progress states to round trip. expectRoundTrip compares the text
 * written again after reading both from the value and from the text. expectRefusals changes one
 * field by JSON pointer and expects one exact error. The last test pins how whole doubles and
 * nulls from a script front end are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/packages/package_test_driver.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/files.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/package_steps.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// Records read back from the JSON their toJson writes: what a front end
// hands in must come back unchanged, and a bad field is named.
namespace vexmoor {
namespace {

using testing::bytesOf;
using testing::fixtureBytes;

// An All Data container with markers, a KSEQ block and a SysEx frame.
Bytes allDataContainer() {
  Bytes bytes = bytesOf("SY80 ALL  SY80_SEQALLCOM-KSEQKSEQSY1_SEQ");
  bytes.insert(bytes.end(), {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7});
  // The frame sits right after the marker text, and the rest is filled with spaces up to 600
  // bytes.
  bytes.resize(600, 0x20);
  return bytes;
}

// A path with its content, before scanning.
struct SourceFile {
  std::string path;
  Bytes content;
};

// The test fixtures as a picked folder: every kind the detection tells
// apart, two names that clash in a package and a file with no time.
std::vector<SourceFile> fixtureFolder() {
  // The order is relied on. scanned() gives index 0 a zero time and alternates digest settings by
  // index. Later tests refer to files by position: files[2] is TINY.K02, files[3] ONE_NOTE.M01 and
  // files[6] the All Data container.
  return {
      {"DISK/SONG.MID", testing::kStandardMidi},
      {"DISK/SONG.K01", testing::convertibleKxx()},
      {"DISK/TINY.K02", bytesOf("too small")},
      {"DISK/ONE_NOTE.M01", fixtureBytes("kseq/ONE_NOTE.M01")},
      {"DISK/UNKNOWN_BYTE.M02", fixtureBytes("kseq/UNKNOWN_BYTE.M02")},
      {"DISK/VOICE.T01", testing::voiceBank(5)},
      {"DISK/DEMO_ALL.T01", allDataContainer()},
      {"DISK/SUB/NOTES.TXT", bytesOf("not a synth data file")},
      {"DISK/a:b.T01", bytesOf("colon")},
      {"DISK/a?b.T01", bytesOf("question mark")},
  };
}

std::vector<ScannedFile> scanned(const std::vector<SourceFile>& folder) {
  std::vector<ScannedFile> files;
  // Index 0 gets lastModified 0, the file with no time; every other file gets a distinct time.
  // Even indices are scanned with digests available and odd ones without, so records both with and
  // without sha256 appear.
  for (std::size_t i = 0; i < folder.size(); ++i) {
    const std::string& path = folder[i].path;
    // The name is the text after the last slash, and the relative path is the whole path.
    const PickedFile picked{path.substr(path.rfind('/') + 1), folder[i].content.size(),
                            i == 0 ? 0 : 1779000000000 + static_cast<std::int64_t>(i), path};
    files.push_back(
        readScannedFile(picked, folder[i].content, i % 2 == 0 ? DigestService::available : DigestService::unavailable));
  }
  return files;
}

// toJson(fromJson(toJson(x))) == toJson(x), from the value and from its text.
template <class T>
void expectRoundTrip(const T& record) {
  // The reference text, written at indent 0.
  const std::string text = jsonText(toJson(record), 0);
  // Reading from the value and from the text are checked separately, so both fromJson and
  // fromJsonText must accept what toJson wrote.
  const Result<T> fromValue = fromJson<T>(toJson(record));
  ASSERT_TRUE(fromValue) << fromValue.errorText() << "\n" << text;
  EXPECT_EQ(jsonText(toJson(*fromValue), 0), text);
  const Result<T> fromText = fromJsonText<T>(text);
  ASSERT_TRUE(fromText) << fromText.errorText();
  EXPECT_EQ(jsonText(toJson(*fromText), 0), text);
}

TEST(RecordsFromJson, ScannedFixturesAndMockDiskRoundTrip) {
  const std::vector<ScannedFile> files = scanned(fixtureFolder());
  // The fixtures reach every optional part of a scanned file.
  bool sawContainerBlocks = false, sawNoTime = false, sawNoDigest = false, sawExport = false;
  for (const ScannedFile& file : files) {
    expectRoundTrip(file);
    // Each flag records that some fixture reached an optional part. The check after the loop fails
    // if any of them goes unreached.
    sawContainerBlocks = sawContainerBlocks || (file.containerAnalysis && !file.containerAnalysis->blocks.empty());
    sawNoTime = sawNoTime || !file.modified;
    sawNoDigest = sawNoDigest || !file.sha256;
    sawExport = sawExport || file.detection.supportedExport;
  }
  EXPECT_TRUE(sawContainerBlocks && sawNoTime && sawNoDigest && sawExport);

  // Mock disk files and the source descriptions must round trip too.
  for (const ScannedFile& file : mockDiskFiles(1778977800000)) expectRoundTrip(file);
  expectRoundTrip(describeMockSource());

  std::vector<PickedFile> picked;
  // Every picked file gets lastModified 5 and uses its full path as both name and relative path.
  for (const SourceFile& file : fixtureFolder()) picked.push_back({file.path, file.content.size(), 5, file.path});
  expectRoundTrip(describeFolderSource(picked));
  expectRoundTrip(describeImageSource(picked.front()));
  expectRoundTrip(picked.front());
  // A picked file with a negative time and an empty relative path must also round trip.
  expectRoundTrip(PickedFile{"LONE.T01", 3, -1000, ""});
}

// Every action over the fixture folder, through the in-memory driver: the
// results, backup records and progress reports round trip.
TEST(RecordsFromJson, PackageResultsAndBackupRecordsRoundTrip) {
  const std::vector<SourceFile> folder = fixtureFolder();
  const std::vector<ScannedFile> files = scanned(folder);
  bool sawPathChanges = false, sawKxxExport = false, sawBanks = false;
  for (const std::string action : {"backup", "midi", "voice-sysex"}) {
    SCOPED_TRACE(action);
    PackageActionRequest request;
    request.action = *enumFromName<PackageAction>(action);
    request.backupFolderName = "Vexmoor_Test";
    // The flag is false only for index 2, TINY.K02, whose content is also reset below. The run
    // must therefore cope with an entry that has no data.
    for (std::size_t i = 0; i < files.size(); ++i) request.sourceFiles.push_back({files[i], i != 2});
    // The report is built from an empty folder description, the scanned files and a fixed
    // timestamp text.
    request.report = buildReportRecord(describeFolderSource({}), files, std::nullopt, "2026-05-17T00:30:05.000Z");
    request.now = 1779000000000;
    testing::MemoryPackage package;
    for (std::size_t i = 0; i < folder.size(); ++i) package.contents.push_back(folder[i].content);
    package.contents[2].reset();
    // PackageSteps is built from the request. MemoryPackage then runs its steps in memory and
    // fills in result, failure and progress.
    PackageSteps steps(request);
    package.run(steps);
    // A missing result fails the test, and the run's failure text is printed.
    ASSERT_TRUE(package.result) << package.failure;

    const PackageResult& result = *package.result;
    expectRoundTrip(result);
    // After a run, the steps' report must carry a backup record.
    ASSERT_TRUE(steps.report().backup);
    expectRoundTrip(*steps.report().backup);
    expectRoundTrip(steps.report());
    for (const ProgressState& progress : package.progress) expectRoundTrip(progress);

    // Across the three actions, some package path must change, the Kxx file must export, and the
    // voice bank must give SysEx files.
    sawPathChanges = sawPathChanges || !result.packagePathChanges.empty();
    sawKxxExport = sawKxxExport || !result.midiDecode.exportedFiles.empty();
    sawBanks = sawBanks || !result.sysexExport.files.empty();
  }
  EXPECT_TRUE(sawPathChanges && sawKxxExport && sawBanks);

  // A record with every optional part filled and every one left out.
  BackupRecord full;
  // Every optional part is filled: file backup, raw image, exports, KSEQ, and a MIDI decode with
  // one exported file and two others marked failed and lowConfidence. It also holds a path change
  // whose written path differs from the intended one.
  full.backupFolderName = "Vexmoor_Test";
  full.fileBackup = FileBackupRecord{FileBackupStatus::running, 1, 2};
  full.rawImage = RawImageRecord{RawImageStatus::created, "image/DISK.img", "none"};
  full.exports = ExportsRecord{3, 4, 5};
  full.kseq = KseqRecord{2, 1, 1, {"ONE_NOTE.M01: bad"}};
  full.midiDecode = MidiDecodeSummary{true, 2, 1, 1, 0, {{"a", "midi/a.mid", "debug/a.decode.json", KxxConfidence::low,
                                                         KxxDecodeMode::looseMarker, "C1", 3, 2, 1, {"w"}}},
                                      {{"b", KxxExportStatus::failed, "why", "debug/b.decode.json"},
                                       {"c", KxxExportStatus::lowConfidence, {}, {}}}};
  full.packagePathChanges = {{"a?b.T01", "original_files/a_b.T01", "original_files/a_b_2.T01"}};
  expectRoundTrip(full);
  // The default record leaves every optional part out.
  expectRoundTrip(BackupRecord{});
  expectRoundTrip(RawImageRecord{RawImageStatus::notAvailable, std::nullopt, std::nullopt});
  // A report built from empty inputs must round trip as well.
  expectRoundTrip(buildReport(std::nullopt, {}, {}, std::nullopt, "2026-05-17T00:30:05.000Z"));
}

// A record read from the JSON text the page writes, with one field changed.
struct Refusal {
  // what labels the case in the trace, and error is the exact errorText expected.
  std::string what;
  std::string pointer;  // JSON pointer of the changed field
  Json value;           // the new value; discarded = remove the field
  std::string error;
};

template <class T>
void expectRefusals(const Json& good, const std::vector<Refusal>& refusals) {
  // The unchanged record must read first, or the refusals would prove nothing.
  ASSERT_TRUE(fromJson<T>(good)) << fromJson<T>(good).errorText();
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    Json bad = good;
    const Json::json_pointer pointer(refusal.pointer);
    // A discarded value erases the pointer's last key from its parent object instead of setting a
    // value there.
    if (refusal.value.is_discarded()) {
      bad[pointer.parent_pointer()].erase(pointer.back());
    } else {
      bad[pointer] = refusal.value;
    }
    // The changed record is read from its text, as a front end would send it.
    const Result<T> parsed = fromJsonText<T>(jsonText(bad, 0));
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.errorText(), refusal.error);
  }
}

// A discarded JSON value marks a refusal that removes its field.
Json removed() { return Json(Json::value_t::discarded); }

TEST(RecordsFromJson, BadFieldsAreRefusedByName) {
  const std::vector<ScannedFile> files = scanned(fixtureFolder());
  const ReportRecord report = buildReportRecord(std::nullopt, files, std::nullopt, "2026-05-17T00:30:05.000Z");
  // Each case changes one place in the report. The error names the path with dots and [index],
  // then the expected type or the full list of allowed words.
  expectRefusals<ReportRecord>(
      toJson(report),
      {
          {"wrong type deep in a list", "/files/3/detection/confidence", 3, "files[3].detection.confidence: expected a string"},
          {"name outside its vocabulary", "/files/3/detection/confidence", "sure",
           R"(files[3].detection.confidence: expected one of "confirmed", "likely", "unsupported", "unknown")"},
          {"optional name outside its vocabulary", "/files/0/detection/supportedExport", "wav",
           R"(files[0].detection.supportedExport: expected one of "midi", "sysex", "raw-preservation")"},
          {"missing required field", "/files/0/name", removed(), "files[0].name: missing"},
          {"negative count", "/files/6/containerAnalysis/blocks/1/offset", -1,
           "files[6].containerAnalysis.blocks[1].offset: expected a non-negative integer"},
          {"fraction for a size", "/files/1/size", 1.5, "files[1].size: expected a non-negative integer"},
          {"list of texts with a number", "/files/2/detection/notes/0", 7, "files[2].detection.notes[0]: expected a string"},
          {"optional field of the wrong type", "/files/1/modified", false, "files[1].modified: expected a string"},
          {"record that is not an object", "/files/4", "SONG", "files[4]: expected an object"},
          {"list that is not a list", "/warnings", Json::object(), "warnings: expected a list"},
          {"flag as text", "/backup/sysexExport/attempted", "true", "backup.sysexExport.attempted: expected true or false"},
          {"number as text", "/files/6/containerAnalysis/blocks/0/confidence", "0.75",
           "files[6].containerAnalysis.blocks[0].confidence: expected a number"},
          {"block type outside its words", "/files/6/containerAnalysis/blocks/0/type", "raw",
           R"(files[6].containerAnalysis.blocks[0].type: expected one of "embedded-standard-midi", "yamaha-sysex", )"
           R"("embedded-kseq", "embedded-nseq", "embedded-eseq", "possible-pattern", "voice-data", "multi-data", )"
           R"("performance-data", "system-setup", "possible-sequence", "unknown")"},
          {"block status in other words", "/files/6/containerAnalysis/blocks/1/status", "sequence suspected",
           R"(files[6].containerAnalysis.blocks[1].status: expected one of "embedded MIDI exported if package/export )"
           R"(workflow is used", "Yamaha SysEx candidate extracted", "sequence suspected, parser incomplete", )"
           R"("sound/performance/system data suspected")"},
      });
  // 1e300 is a number, but beyond any 64-bit integer, so it is refused as out of range rather than
  // as the wrong type.
  expectRefusals<PickedFile>(toJson(PickedFile{"A.K01", 3, 1779000000000, "DISK/A.K01"}),
                             {
                                 {"time beyond the integers", "/lastModified", 1e300, "lastModified: out of range"},
                                 {"size missing", "/size", removed(), "size: missing"},
                                 {"name as a number", "/name", 1, "name: expected a string"},
                             });

  PackageResult result;
  // One exported file lets the refusals reach midiDecode.exportedFiles[0].
  result.midiDecode.exportedFiles.push_back({"a", "midi/a.mid", "debug/a.decode.json", KxxConfidence::low, {}, {}, {}, {}, 1, {}});
  expectRefusals<PackageResult>(
      toJson(result),
      {
          {"extra count of a family", "/fullExport/sysex/readySysExFiles", removed(),
           "fullExport.sysex.readySysExFiles: missing"},
          {"counters of a family", "/fullExport/raw/files", 0, "fullExport.raw.files: expected a list"},
          {"small integer as text", "/midiDecode/exportedFiles/0/midiFormat", "1",
           "midiDecode.exportedFiles[0].midiFormat: expected an integer"},
          {"small integer beyond its type", "/midiDecode/exportedFiles/0/midiFormat", 4294967296.0,
           "midiDecode.exportedFiles[0].midiFormat: out of range"},
          {"confidence outside its words", "/midiDecode/exportedFiles/0/confidence", "certain",
           R"(midiDecode.exportedFiles[0].confidence: expected one of "high", "medium", "low")"},
          {"status word of another record", "/sysexExport/status", "partial",
           R"(sysexExport.status: expected one of "success", "unsupported", "ready", "not_available")"},
          {"status as a number", "/fullExport/status", 0, "fullExport.status: expected a string"},
      });
  // A path change needs its written path as well as its source and intended paths.
  EXPECT_EQ(fromJsonText<BackupRecord>(R"({"packagePathChanges":[{"source":"a","intended":"b"}]})").errorText(),
            "packagePathChanges[0].written: missing");
  // Empty text, an unclosed object, trailing text, a trailing comma, a string holding an invalid
  // UTF-8 byte and a cut-short literal all give the same error.
  for (const std::string text : {"", "{", "{\"a\":1} x", "[1,]", "\"\xff\"", "nul"}) {
    EXPECT_EQ(fromJsonText<ScannedFile>(text).errorText(), "not valid JSON text") << text;
  }
  // Valid JSON that is not an object is refused with its own message.
  EXPECT_EQ(fromJsonText<ScannedFile>("[]").errorText(), "expected an object");
}

// JavaScript writes whole doubles as integers but may hand over "1e3", and
// a record may say null where toJson leaves a field out.
TEST(RecordsFromJson, WholeFloatsAndNullsReadAsJavaScriptMeantThem) {
  // 1e3 and -5.0 are whole values written as doubles, and they read as the integers 1000 and -5.
  const Result<PickedFile> picked =
      fromJsonText<PickedFile>(R"({"name":"A","size":1e3,"lastModified":-5.0,"relativePath":""})");
  ASSERT_TRUE(picked) << picked.errorText();
  EXPECT_EQ(picked->size, 1000u);
  EXPECT_EQ(picked->lastModified, -5);
  // A relativePath left out reads as empty.
  EXPECT_EQ(fromJsonText<PickedFile>(R"({"name":"A","size":3,"lastModified":0})")->relativePath, "");

  // A null byteSize reads as absent. toJson then leaves the field out, as the expected text shows.
  const Result<SourceRecord> source =
      fromJsonText<SourceRecord>(R"({"kind":"mock","label":"M","fileCount":7,"byteSize":null,"note":""})");
  ASSERT_TRUE(source) << source.errorText();
  EXPECT_FALSE(source->byteSize);
  EXPECT_EQ(jsonText(toJson(*source), 0), R"({"kind":"mock","label":"M","fileCount":7,"note":""})");
}

}  // namespace
}  // namespace vexmoor
