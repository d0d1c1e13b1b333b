/*
 * Checks how picked files are classified and described before import. It covers the content and
 * name rules that classify a file, the Kxx and T01 class predicates, the signature, extension and
 * hex-preview helpers, path filters, source summaries, the full scanned-file record and the
 * synthetic mock disk. readScannedFile ties these together: from a picked file's name, size,
 * modified time and path plus its bytes, it builds a record with a detection, signature, preview,
 * optional digest and optional container analysis. toJson then writes that record in a fixed key
 * order, and several tests compare those key lists, so which optional fields appear is tested
 * behaviour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/json_keys.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/common/sha256.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

using testing::bytesOf;

using testing::keysOf;

// One table row: the file name and bytes given to detectFileType, then the expected type name,
// label and confidence name.
struct DetectionCase {
  std::string name;
  Bytes content;
  std::string type;
  std::string label;
  std::string confidence;
};

TEST(Detection, ContentRulesComeBeforeNameRules) {
  const Bytes mthd = bytesOf("MThd");
  // F0 as the first byte with F7 as the last is confirmed SysEx. F7 present but not last only
  // makes it likely, and F0 with no F7 falls through to the name rule. A full MThd confirms MIDI
  // whatever the name. The three-byte MTh does not, so the X01 name decides. F7 before F0 is not
  // SysEx at all.
  const std::vector<DetectionCase> cases = {
      {"SONG.T01", {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7}, "sysex", "Raw SysEx Data", "confirmed"},
      {"SONG.T01", {0xF0, 0x43, 0x10, 0xF7, 0x00}, "sysex", "Raw SysEx Data", "likely"},
      {"SONG.T01", {0xF0, 0x43, 0x10}, "all-data", "Yamaha SY All Data container", "likely"},
      {"X.SYX", {}, "sysex", "SysEx File", "likely"},
      {"perform1.x01", mthd, "midi", "Standard MIDI File", "confirmed"},
      {"perform1.x01", bytesOf("MTh"), "midi", "SY99 Standard MIDI File", "likely"},
      {"NOTES.TXT", mthd, "midi", "Standard MIDI File", "confirmed"},
      {"NOTES.TXT", {0xF7, 0xF0}, "unknown", "Unknown", "unknown"},
      // F0 first with F7 only far beyond the header still counts.
      {"BIG.K01", [] {
         // 5000 zero bytes with F0 at the start and F7 at offset 4000, so the F7 is neither the
         // last byte nor near the start.
         Bytes bytes(5000, 0x00);
         bytes.front() = 0xF0;
         bytes[4000] = 0xF7;
         return bytes;
       }(),
       "sysex", "Raw SysEx Data", "likely"},
  };
  // Every detection in this table carries exactly one note.
  for (const DetectionCase& c : cases) {
    const Detection detection = detectFileType(c.name, c.content);
    EXPECT_EQ(nameOf(detection.type), c.type) << c.name;
    EXPECT_EQ(detection.label, c.label) << c.name;
    EXPECT_EQ(nameOf(detection.confidence), c.confidence) << c.name;
    EXPECT_EQ(detection.notes.size(), 1u) << c.name;
  }
}

TEST(Detection, NameTable) {
  struct NameCase {
    std::string name;
    std::string type;
    std::string label;
  };
  // The suffix is a letter followed by exactly two digits, matched without regard to case; one or
  // three digits give Unknown. Only the last extension counts, so SONG.MIDI.syx is SysEx, and a
  // name that is nothing but .T01 still takes that class.
  const std::vector<NameCase> cases = {
      {"SONG.MID", "midi", "Standard MIDI File"},
      {"song.midi", "midi", "Standard MIDI File"},
      {"SONG.M01", "kseq-candidate", "Yamaha KSEQ Candidate"},
      {"SONG.M1", "unknown", "Unknown"},
      {"SONG.T001", "unknown", "Unknown"},
      {"SONG.k12", "sequence", "Yamaha Kxx Sequence Candidate"},
      {"SONG.l12", "sequence", "Likely Yamaha ESEQ"},
      {"SONG.A03", "sequence", "Likely Yamaha NSEQ"},
      {"BANK.J01", "voice-bank", "Likely Yamaha Synthesizer All"},
      {"WAVE.W01", "sample", "Likely SY99 Sample"},
      {"CARD.C99", "card", "Likely SY99 Card Data"},
      {"MDR.b00", "mdr", "Likely SY99 MDR Data"},
      {"DISK.IMG", "disk-image", "Disk Image"},
      {"disk.hfe", "disk-image", "Disk Image"},
      {"DISK.BIN", "unknown", "Unknown"},
      {"DISK.RAW", "unknown", "Unknown"},
      {"NOTES.TXT", "unknown", "Unknown"},
      // Anchored at the real end of the name; ASCII digits only.
      {"SONG.T01.bak", "unknown", "Unknown"},
      {"SONG.T01\n", "unknown", "Unknown"},
      {"SONG.T\xd9\xa1\xd9\xa1", "unknown", "Unknown"},  // Arabic-Indic digits
      {"SONG.MIDI.syx", "sysex", "SysEx File"},
      {".T01", "all-data", "Yamaha SY All Data container"},
  };
  for (const NameCase& c : cases) {
    // The fixed content matches no signature, so only the name decides the result.
    const Detection detection = detectFileType(c.name, bytesOf("data"));
    EXPECT_EQ(nameOf(detection.type), c.type) << c.name;
    EXPECT_EQ(detection.label, c.label) << c.name;
  }
}

TEST(Detection, OptionalFieldsFollowTheRule) {
  const Json allData = toJson(detectFileType("DEMO.T01", bytesOf("x")));
  // keysOf returns keys in serialised order. An all-data detection adds supportedExport and
  // futureDecoder after the flags.
  EXPECT_EQ(keysOf(allData),
            (std::vector<std::string>{"type", "label", "confidence", "notes", "unsupported",
                                      "supportedExport", "futureDecoder"}));
  EXPECT_EQ(allData["futureDecoder"], "TXX_CONTAINER_ANALYSIS");
  // A KSEQ candidate names its own planned decoder.
  EXPECT_EQ(toJson(detectFileType("ONE.M01", bytesOf("x")))["futureDecoder"], "KSEQ_TO_MIDI_PLANNED");

  const Json voice = toJson(detectFileType("BANK.J01", bytesOf("x")));
  // A voice bank is flagged unsupported but writes neither an export key nor a decoder key.
  EXPECT_EQ(keysOf(voice),
            (std::vector<std::string>{"type", "label", "confidence", "notes", "unsupported"}));
  EXPECT_EQ(voice["unsupported"], true);

  // An unknown file is unsupported yet is still offered raw preservation, with a note giving the
  // reason.
  const Detection unknown = detectFileType("NOTES.TXT", bytesOf("x"));
  EXPECT_TRUE(unknown.unsupported);
  EXPECT_EQ(unknown.supportedExport, SupportedExport::rawPreservation);
  EXPECT_EQ(unknown.notes.front(), "No supported signature or known Yamaha suffix was detected.");
}

// The Kxx classes differ on purpose: the export converts by name or
// extension, the disk summary counts detected sequences, the window counts
// KSEQ candidates whatever their name.
TEST(FileClasses, EachKxxClassKeepsItsOwnRule) {
  struct Case {
    std::string name, extension;
    DetectionType type;
    bool kxxFile, kxxSequence, kxxOrKseq, t01;
  };
  // Columns are name, extension and detection type, then the expected isKxxFile,
  // isKxxSequenceFile, isKxxOrKseqFile and isT01Container. isKxxFile accepts the name even when
  // the extension is empty but needs two digits. isKxxSequenceFile needs both a Kxx extension and
  // the sequence type. isKxxOrKseqFile reads the extension, not the name, or else accepts a KSEQ
  // candidate. isT01Container needs the T01 extension and the all-data type.
  const std::vector<Case> cases = {
      {"SONG.K01", "K01", DetectionType::sequence, true, true, true, false},
      {"song.k12", "k12", DetectionType::unknown, true, false, true, false},
      {"SONG.K01", "", DetectionType::sequence, true, false, false, false},
      {"ONE.M01", "M01", DetectionType::kseqCandidate, false, false, true, false},
      {"SONG.K1", "K1", DetectionType::sequence, false, false, false, false},
      {"DEMO.T01", "T01", DetectionType::allData, false, false, false, true},
      {"DEMO.T01", "T01", DetectionType::unknown, false, false, false, false},
      {"ALL.X01", "X01", DetectionType::allData, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.extension + " " + std::string(nameOf(c.type)));
    ScannedFile file;
    file.name = c.name;
    file.extension = c.extension;
    file.detection.type = c.type;
    EXPECT_EQ(isKxxFile(file), c.kxxFile);
    EXPECT_EQ(isKxxSequenceFile(file), c.kxxSequence);
    EXPECT_EQ(isKxxOrKseqFile(file), c.kxxOrKseq);
    EXPECT_EQ(isT01Container(file), c.t01);
  }
  // A .mid or .midi ending in any case counts; a longer extension, or the bare word without a dot,
  // does not.
  for (const auto& [name, midi] : std::vector<std::pair<std::string, bool>>{
           {"a.mid", true}, {"A.MIDI", true}, {"a.Mid", true}, {"a.midx", false}, {"mid", false}}) {
    EXPECT_EQ(isMidiName(name), midi) << name;
  }
}

TEST(Detection, VoiceBankFileNeedsSuffixAndExactSignature) {
  struct BankCase {
    std::string name;
    std::string content;
    bool isBank;
  };
  // The J01 and t12 suffixes pass with either SY1 SYNALL or SY1 ALL. A K01 or SYX suffix, a single
  // digit, or a lowercase signature fails.
  const std::vector<BankCase> cases = {
      {"BANK.J01", "SY1 SYNALL rest", true},
      {"BANK.t12", "SY1 ALL rest", true},
      {"BANK.K01", "SY1 SYNALL rest", false},
      {"BANK.J01", "SY1 all rest", false},
      {"BANK.J1", "SY1 ALL rest", false},
      {"BANK.SYX", "SY1 ALL rest", false},
  };
  for (const BankCase& c : cases) {
    // The picked size matches the content, the time is zero and no digest is requested.
    const ScannedFile file =
        readScannedFile({c.name, c.content.size(), 0, ""}, bytesOf(c.content), DigestService::unavailable);
    EXPECT_EQ(isVoiceBankFile(file), c.isBank) << c.name << " " << c.content;
  }
}

TEST(FileFacts, Signature) {
  // Empty input reads as empty. Known headers show as text, and a leading F0 shows as SysEx F0.
  // Anything else becomes its first bytes, at most eight, in uppercase hex separated by spaces,
  // which is why the three-byte MTh and the lowercase SY1 all fall back to hex.
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {{}, "empty"},
      {{0x53, 0x59, 0x31}, "53 59 31"},
      {bytesOf("MThd"), "MThd"},
      {bytesOf("MTh"), "4D 54 68"},
      {{0xF0}, "SysEx F0"},
      {bytesOf("SY1 SYNALL..."), "SY1 SYNALL"},
      {bytesOf("SY1 ALL..."), "SY1 ALL"},
      {bytesOf("SY1 all..."), "53 59 31 20 61 6C 6C 2E"},
      {bytesOf("KSEQ-UNKNOWN"), "4B 53 45 51 2D 55 4E 4B"},
  };
  for (const auto& [header, signature] : cases) EXPECT_EQ(signatureOf(header), signature);
}

TEST(FileFacts, ExtensionAndPreview) {
  // The extension is what follows the last dot, uppercased. No dot or a trailing dot gives empty,
  // and a leading dot still counts, so .hidden gives HIDDEN.
  const std::vector<std::pair<std::string, std::string>> extensions = {
      {"README", ""}, {"song.t01", "T01"}, {"archive.tar.gz", "GZ"},
      {"ends.", ""},  {".hidden", "HIDDEN"}, {"DEMO_ALL.t01", "T01"},
  };
  for (const auto& [name, extension] : extensions) EXPECT_EQ(extensionOf(name), extension) << name;

  EXPECT_EQ(hexPreviewOf({}, 64), "");
  EXPECT_EQ(hexPreviewOf(Bytes{0x0A, 0xFF}, 64), "0A FF");
  // The preview stops at the 64-byte limit: 64 pairs of hex digits with a space between each pair,
  // 64 * 3 - 1 = 191 characters.
  EXPECT_EQ(hexPreviewOf(Bytes(100, 0xAB), 64).size(), 64u * 3 - 1);
}

TEST(PathRules, IgnoredAndTopLevel) {
  struct PathCase {
    std::string path;
    bool ignored;
    bool topLevel;
  };
  // Ignored paths are .DS_Store, names starting with ._, anything under __MACOSX, and anything
  // inside an exports or logs folder below the first component; exports as the first component is
  // kept. Backslashes separate like slashes, and empty segments from doubled, leading or trailing
  // slashes vanish. Top level means at most one folder above the file, and the empty path counts
  // as top level.
  const std::vector<PathCase> cases = {
      {"MYDISK/.DS_Store", true, true},
      {"MYDISK/._SONG.T01", true, true},
      {"MYDISK/__MACOSX/SONG.T01", true, false},
      {"__MACOSX/SONG.T01", true, true},
      {"MYDISK/exports/midi/A.mid", true, false},
      {"exports/SONG.T01", false, true},
      {"MYDISK/exports", false, true},  // a file named like a package folder
      {"MYDISK/Exports/A.T01", false, false},  // case-sensitive
      {"MYDISK/SONG.T01", false, true},
      {"MYDISK/SUB/SONG.T01", false, false},
      {"MYDISK\\logs\\A.T01", true, false},
      {"MYDISK//SONG.T01", false, true},
      {"/MYDISK/SONG.T01/", false, true},
      {"SONG.T01", false, true},
      {"", false, true},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(isIgnoredPath(c.path), c.ignored) << c.path;
    EXPECT_EQ(isTopLevelPath(c.path), c.topLevel) << c.path;
  }
}

TEST(SourceRecords, FolderCountsEveryPickedFile) {
  const std::vector<PickedFile> picked = {
      {"SONG.T01", 10, 0, "MYDISK/SONG.T01"},
      {"SONG.T01", 20, 0, "MYDISK/SUB/SONG.T01"},
      {".DS_Store", 4, 0, "MYDISK/.DS_Store"},
  };
  // The label is the top folder MYDISK. fileCount and byteSize include the ignored .DS_Store (10 +
  // 20 + 4 = 34), while filesToScan returns the indices of only those files that pass the ignore
  // rules.
  const SourceRecord source = describeFolderSource(picked);
  EXPECT_EQ(source.label, "MYDISK");
  EXPECT_EQ(source.fileCount, 3u);
  EXPECT_EQ(source.byteSize, 34u);
  // By default subfolders are scanned; with recursive off, only the top-level file remains.
  EXPECT_EQ(filesToScan(picked, {}), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(filesToScan(picked, {.recursive = false}), (std::vector<std::size_t>{0}));
  // A folder source also writes a note key.
  EXPECT_EQ(keysOf(toJson(source)),
            (std::vector<std::string>{"kind", "label", "fileCount", "byteSize", "note"}));
}

TEST(SourceRecords, LabelsAndNotes) {
  // With no files, or with files that have no path, the label falls back to Selected folder.
  EXPECT_EQ(describeFolderSource({}).label, "Selected folder");
  EXPECT_EQ(describeFolderSource({}).byteSize, 0u);
  const std::vector<PickedFile> noPath = {{"A.T01", 1, 0, ""}};
  EXPECT_EQ(describeFolderSource(noPath).label, "Selected folder");

  // A disk image counts as one file of its own size and carries a note saying it is kept raw.
  const SourceRecord image = describeImageSource({"DISK.IMG", 1474560, 5, ""});
  EXPECT_EQ(image.kind, SourceKind::image);
  EXPECT_EQ(image.label, "DISK.IMG");
  EXPECT_EQ(image.fileCount, 1u);
  EXPECT_EQ(image.byteSize, 1474560u);
  EXPECT_EQ(image.note,
            "Disk image filesystem parsing is not implemented yet; file is preserved as a raw source.");

  // A lone picked file still passes through the ignore rules.
  const std::vector<PickedFile> lone = {{"._X.T01", 3, 0, ""}};
  EXPECT_TRUE(filesToScan(lone, {}).empty());

  // The mock source omits byteSize and reports seven files, the same count that mockDiskFiles
  // returns.
  const Json mock = toJson(describeMockSource());
  EXPECT_EQ(keysOf(mock), (std::vector<std::string>{"kind", "label", "fileCount", "note"}));
  EXPECT_EQ(mock["label"], "Mock SY disk folder");
  EXPECT_EQ(mock["fileCount"], 7);
}

TEST(ReadScannedFile, FillsEveryField) {
  Bytes content(600, 0x11);
  // The picked fields are name, size, modified time in milliseconds and relative path.
  const PickedFile picked{"Song One.t01", 600, 1779017405123, "MYDISK/SUB/Song One.t01"};
  const ScannedFile file = readScannedFile(picked, content, DigestService::available);
  // The id joins name, size and modified milliseconds with hyphens, and the path is kept as
  // picked.
  EXPECT_EQ(file.id, "Song One.t01-600-1779017405123");
  EXPECT_EQ(file.path, "MYDISK/SUB/Song One.t01");
  EXPECT_EQ(file.extension, "T01");
  // The time is written as UTC with milliseconds, so the trailing digits 123 of the input become
  // .123.
  EXPECT_EQ(file.modified, "2026-05-17T11:30:05.123Z");
  EXPECT_EQ(file.signature, "11 11 11 11 11 11 11 11");
  // The 600 bytes exceed the preview limit, so the preview stops at 64 bytes, while the signature
  // shows the first eight.
  EXPECT_EQ(file.hexPreview.size(), 64u * 3 - 1);
  EXPECT_EQ(file.sha256, sha256Hex(content));
  // A .t01 name with non-SysEx content gets a container analysis that records the source name and
  // size.
  ASSERT_TRUE(file.containerAnalysis.has_value());
  EXPECT_EQ(file.containerAnalysis->sourceFileName, "Song One.t01");
  EXPECT_EQ(file.containerAnalysis->fileSize, 600u);
  EXPECT_EQ(keysOf(toJson(file)),
            (std::vector<std::string>{"id", "name", "path", "extension", "size", "modified",
                                      "signature", "detection", "hexPreview", "sha256",
                                      "containerAnalysis"}));
}

TEST(ReadScannedFile, OptionalFieldsAbsent) {
  // An F0 ... F7 file named like a container is SysEx and gets no analysis.
  const Bytes content = {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7};
  const ScannedFile file =
      readScannedFile({"SONG.T01", 6, 0, ""}, content, DigestService::unavailable);
  // With no picked path, the path falls back to the name, and a zero time leaves out modified.
  EXPECT_EQ(file.id, "SONG.T01-6-0");
  EXPECT_EQ(file.path, "SONG.T01");
  EXPECT_EQ(file.detection.type, DetectionType::sysex);
  // With no digest service there is no sha256 key.
  EXPECT_EQ(keysOf(toJson(file)),
            (std::vector<std::string>{"id", "name", "path", "extension", "size", "signature",
                                      "detection", "hexPreview"}));

  // An empty file still gets a digest when the service is available.
  const ScannedFile empty = readScannedFile({"EMPTY", 0, 0, ""}, {}, DigestService::available);
  EXPECT_EQ(empty.signature, "empty");
  EXPECT_EQ(empty.hexPreview, "");
  EXPECT_EQ(empty.sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(ReadScannedFile, SameNameSizeAndTimeShareAnId) {
  const Bytes content = bytesOf("abc");
  const ScannedFile a =
      readScannedFile({"A.K01", 3, 1000, "D/ONE/A.K01"}, content, DigestService::unavailable);
  const ScannedFile b =
      readScannedFile({"A.K01", 3, 1000, "D/TWO/A.K01"}, content, DigestService::unavailable);
  // The id ignores the path, so two copies in different folders share an id and only the path
  // tells them apart.
  EXPECT_EQ(a.id, b.id);
  EXPECT_NE(a.path, b.path);
}

TEST(MockDisk, SevenRecordsInTableOrder) {
  // 2026-05-17 00:30 in a zone two hours ahead of UTC.
  const std::int64_t firstFileTime = 1778970600000;
  // The argument is the first record's time in milliseconds.
  const std::vector<ScannedFile> files = mockDiskFiles(firstFileTime);
  const std::vector<std::string> names = {"PERFORM1.X01", "BULK_DUMP.SYX", "SY_SYNTH.J01",
                                          "DEMO_ALL.T01", "SONG_ALL.K01",  "ONE_SONG.M01",
                                          "NOTES.TXT"};
  const std::vector<std::string> signatures = {
      "MThd",
      "SysEx F0",
      "59 41 4D 41 48 41 2D 53",
      "53 59 38 30 20 41 4C 4C",
      "4B 53 45 51 2D 55 4E 4B",
      "4D 53 45 51 2D 55 4E 4B",
      "6E 6F 74 20 61 20 73 79"};
  // Listed record sizes. The container analysis below reports its own size, 46, rather than the
  // record's 131072.
  const std::vector<std::uint64_t> sizes = {34816, 262144, 131072, 131072, 65536, 32768, 2048};
  ASSERT_EQ(files.size(), 7u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Ids are mock- plus the index, and paths sit under MOCK_DISK. No record has a digest, and
    // only DEMO_ALL.T01 has an analysis.
    EXPECT_EQ(files[i].id, "mock-" + std::to_string(i));
    EXPECT_EQ(files[i].name, names[i]);
    EXPECT_EQ(files[i].path, "MOCK_DISK/" + names[i]);
    EXPECT_EQ(files[i].size, sizes[i]);
    EXPECT_EQ(files[i].signature, signatures[i]);
    EXPECT_FALSE(files[i].sha256.has_value());
    EXPECT_EQ(files[i].containerAnalysis.has_value(), names[i] == "DEMO_ALL.T01");
  }
  // The seventh record is six minutes later than the first.
  EXPECT_EQ(files[0].modified, "2026-05-16T22:30:00.000Z");
  EXPECT_EQ(files[6].modified, "2026-05-16T22:36:00.000Z");
  EXPECT_EQ(files[3].containerAnalysis->fileSize, 46u);
  EXPECT_EQ(files[3].containerAnalysis->conversionStatus, "sequence suspected, parser incomplete");
}

TEST(MockDisk, EntryBytesAreTheSyntheticText) {
  // The second record, BULK_DUMP.SYX; time zero is enough to pick it.
  const ScannedFile file = mockDiskFiles(0)[1];
  const Bytes bytes = mockEntryBytes(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Synthetic mock content for BULK_DUMP.SYX\nF0 43 10 7E 00 01 F7");
}

}  // namespace
}  // namespace vexmoor
