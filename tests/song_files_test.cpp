/*
 * Builds song files in memory with SongBlockBuilder and the sequencer-all and all-data fixtures,
 * then follows each one through intake (readScannedFile), the result tree, node details, the disk
 * summary, the text report and conversion. A few helpers cover the file kinds: songBlock gives one
 * two-track block named TUNE, scannedOf scans bytes under a DISK/ path, and withBlockAt appends a
 * block after other bytes. The conversion cases plan the older kxx and kseq outputs directly and
 * compare them with convertFile path by path and byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/files.hpp"
#include "support/song_block_builder.hpp"
#include "vexmoor/app/convert.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"
#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/export/report_text.hpp"
#include "vexmoor/intake/scanned_file.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/song/song_file.hpp"

// Which files are read as songs, what intake records of a song, how the tree
// shows it, and that a file without a valid song block converts exactly as
// it did before songs were read.
namespace vexmoor {
namespace {

using testing::SongBlockBuilder;
using namespace testing::songbytes;

// Track 1 holds two notes with a 384-tick delta between them and track 2 holds one, so intake
// later counts 2 tracks, 3 notes and 2 bars; several tests compare against these counts and the
// name TUNE.
Bytes songBlock() {
  return SongBlockBuilder()
      .name("TUNE")
      .track(1, join({shortNote(1, 60, 64), delta(384), shortNote(1, 62, 64)}))
      .track(2, shortNote(1, 48, 64))
      .build();
}

ScannedFile scannedOf(const std::string& name, const Bytes& content) {
  // The path under DISK/ is what the report text later prints before the file's song line, as in
  // DISK/ALL.T01.
  return readScannedFile(PickedFile{name, content.size(), 0, "DISK/" + name}, content, DigestService::unavailable);
}

Bytes withBlockAt(const Bytes& head, const Bytes& block) {
  // The block lands at offset head.size(), which the all-data test reads back as the song node's
  // offset.
  Bytes file = head;
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

// A sequencer-all file whose song block is cut inside its first track.
Bytes brokenSequencerAll() {
  Bytes file = testing::sequencerAllFile(songBlock());
  // 0x400 is where a sequencer-all file's block starts (the intake test sees blockOffset 0x400),
  // so the file keeps its header and only the first 0xC03 bytes of the block.
  file.resize(0x400 + 0xC03);
  return file;
}

TEST(SongFiles, OnlyTheThreeKindsWithAValidBlockAreSongs) {
  const Bytes block = songBlock();
  struct Case {
    const char* name;
    Bytes content;
    bool song;
  };
  // Each case is named as a disk file, and the extension and the leading bytes decide together; a
  // lower-case name such as a.m42 still counts, while the one-digit A.M1 does not.
  const std::vector<Case> cases{
      {"A.M01", block, true},
      {"a.m42", block, true},
      {"A.K01", testing::sequencerAllFile(block), true},
      {"A.T01", testing::allDataFile(block, 0x800), true},
      // A .Knn or .Tnn file must begin as its kind does.
      {"A.K02", block, false},
      {"A.T02", testing::sequencerAllFile(block), false},
      {"A.K03", testing::allDataFile(block, 0x800), false},
      // Other names are never read as songs, whatever they hold.
      {"A.BIN", block, false},
      {"A.J01", testing::allDataFile(block, 0x800), false},
      {"A.M1", block, false},
      // A block that does not validate leaves the file to its older route.
      {"B.K01", brokenSequencerAll(), false},
      {"B.M01", SongBlockBuilder().rawTrackData({0xF0, 0x00, 0xF2}).build(), false},
      {"C.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"), false},
      {"D.M01", testing::fixtureBytes("kseq/UNKNOWN_BYTE.M02"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case passes only when the direct decoder and the scanned file's song field agree with each
    // other and with the expected answer.
    EXPECT_EQ(decodeSongFile(c.name, c.content).has_value(), c.song);
    EXPECT_EQ(scannedOf(c.name, c.content).song.has_value(), c.song);
  }
}

TEST(SongIntake, FactsOfTheSongAndTheirJsonReadBack) {
  const ScannedFile file = scannedOf("SEQ.K07", testing::sequencerAllFile(songBlock()));
  ASSERT_TRUE(file.song);
  const SongFacts& song = *file.song;
  EXPECT_EQ(song.container, SongContainer::sequencerAll);
  // This is the block's offset inside the sequencer-all file; the JSON below writes the same value
  // in decimal as 1024.
  EXPECT_EQ(song.blockOffset, 0x400u);
  EXPECT_EQ(song.name, "TUNE");
  EXPECT_EQ(song.tracks, 2u);
  EXPECT_EQ(song.notes, 3u);
  EXPECT_EQ(song.bars, 2);
  EXPECT_EQ(song.unverifiedRules, std::vector<std::string>{"noteLengthUnit"});
  // The shape text names the song, its tracks and its bars, but leaves out the 3 notes counted
  // above.
  EXPECT_EQ(songShapeText(song), "\"TUNE\", 2 tracks, 2 bars");

  const Json json = toJson(file);
  EXPECT_EQ(json["song"], Json::parse(R"({"container":"sequencer-all","blockOffset":1024,"name":"TUNE","tracks":2,)"
                                      R"("notes":3,"bars":2,"unverifiedRules":["noteLengthUnit"]})"));
  // Reading the JSON back and writing it again must give identical JSON, so every song field
  // survives the round trip.
  const Result<ScannedFile> back = fromJson<ScannedFile>(json);
  ASSERT_TRUE(back) << back.errorText();
  EXPECT_EQ(toJson(*back), json);
  // A file that is not a song gets no song key at all, rather than an empty or null one.
  EXPECT_FALSE(toJson(scannedOf("A.BIN", songBlock())).contains("song"));
}

TEST(SongTree, PlainSongFileHoldsItsSong) {
  // No name is set here, so the song node falls back to Untitled song and the details say
  // untitled; one short note on one track gives 1 track and 1 bar.
  const Bytes file = SongBlockBuilder().track(1, shortNote(2, 60, 64)).build();
  // A plain .M01 file becomes a root of kind file with one song child a level down, and the root's
  // status appends the shape to the decoded wording.
  const std::vector<ResultNode> roots = buildResultTree({scannedOf("X.M01", file)});
  ASSERT_EQ(roots.size(), 1u);
  const ResultNode& root = roots[0];
  EXPECT_EQ(nameOf(root.kind), "file");
  EXPECT_EQ(root.status, "Song decoded, unverified rules used - 1 track, 1 bar");
  EXPECT_EQ(nameOf(root.exportState), "midi-ready");
  ASSERT_TRUE(root.children);
  ASSERT_EQ(root.children->size(), 1u);
  const ResultNode& song = root.children->front();
  EXPECT_EQ(nameOf(song.kind), "song");
  EXPECT_EQ(song.name, "Untitled song");
  EXPECT_EQ(song.parentId, root.id);
  EXPECT_EQ(song.depth, 1);
  EXPECT_EQ(song.confidence, "likely");
  EXPECT_TRUE(isSequenceNode(song));

  const NodeDetails details = nodeDetails(song);
  EXPECT_EQ(details.status, "Song decoded, unverified rules used");
  EXPECT_EQ(details.midiExport, "Available");
  EXPECT_EQ(details.note, "untitled, 1 track, 1 bar, 1 note, read by the song-block decoder. "
                          "Unverified rules used: noteLengthUnit.");
  const std::vector<CategoryItem> categories = categoryItems(roots);
  EXPECT_EQ(categories[2].key, "sequences");
  EXPECT_EQ(categories[2].count, "1");
}

TEST(SongTree, AllDataSongLeadsItsSongsFolder) {
  // A three-voice bank with the song block appended makes an all-data .T01 whose song lies after
  // the bank.
  Bytes file = testing::voiceBank(3);
  file = withBlockAt(file, songBlock());
  const ScannedFile scanned = scannedOf("ALL.T01", file);
  ASSERT_TRUE(scanned.song);
  const std::vector<ResultNode> roots = buildResultTree({scanned});
  const ResultNode& container = roots[0];
  EXPECT_EQ(nameOf(container.kind), "container");
  EXPECT_EQ(container.status, "Voice SysEx ready - ZI2DA77-safe voice bank / Song decoded");
  EXPECT_EQ(nodeDetails(container).midiExport, "Available for its decoded song");
  const ResultNode& songs = container.children->front();
  EXPECT_EQ(songs.name, "Songs / Sequences");
  EXPECT_EQ(nodeDetails(songs).midiExport, "Available for its decoded song");
  const ResultNode& song = songs.children->front();
  EXPECT_EQ(nameOf(song.kind), "song");
  EXPECT_EQ(song.name, "TUNE");
  // withBlockAt put the block at the end, so its offset is the file size less the block size.
  EXPECT_EQ(song.offset, file.size() - songBlock().size());
  EXPECT_EQ(song.status, "Song decoded, unverified rules used - 2 tracks, 2 bars");
  // Depth 2 counts the container, then the Songs / Sequences folder, then the song.
  EXPECT_EQ(song.depth, 2);

  ReportRecord report;
  report.files = {scanned};
  const std::string text = reportText(report);
  EXPECT_NE(text.find("    - TUNE: Yamaha song @ " + std::to_string(*song.offset) +
                      " | Song decoded, unverified rules used - 2 tracks, 2 bars"),
            std::string::npos)
      << text;
  // Unlike the sequencer-all case in SongIntake, the all-data report lists songBlockPosition as a
  // second unverified rule.
  EXPECT_NE(text.find("DISK/ALL.T01: \"TUNE\", 2 tracks, 2 bars, 3 notes | all-data | decoded, unverified rules "
                      "used (noteLengthUnit, songBlockPosition)"),
            std::string::npos)
      << text;
}

// Without its song an All Data voice bank offers no MIDI export.
TEST(SongReport, ASongMakesTheSourceMidiExportable) {
  const ScannedFile bankOnly = scannedOf("ALL.T01", testing::voiceBank(3));
  const ScannedFile withSong = scannedOf("ALL.T02", withBlockAt(testing::voiceBank(3), songBlock()));
  // The bank is the same in both files: alone it has no MIDI export, while with a song appended it
  // has one and midiReady appears among the disk states.
  EXPECT_FALSE(summarizeDisk(std::vector<ScannedFile>{bankOnly}).canExportMidi);
  const DiskSummary disk = summarizeDisk(std::vector<ScannedFile>{withSong});
  EXPECT_TRUE(disk.canExportMidi);
  EXPECT_NE(std::find(disk.states.begin(), disk.states.end(), DiskState::midiReady), disk.states.end());
}

TEST(SongReport, SourcesWithoutSongsHaveNoSongsSection) {
  ReportRecord report;
  // ONE_NOTE.M01 does not validate as a song block (see the first test), so the report must have
  // no Songs heading.
  report.files = {scannedOf("A.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"))};
  EXPECT_EQ(reportText(report).find("Songs\n-----"), std::string::npos);
}

std::vector<std::string> pathsOf(const std::vector<FileOutput>& files) {
  std::vector<std::string> paths;
  for (const FileOutput& file : files) paths.push_back(file.path);
  return paths;
}

std::vector<std::string> pathsOf(const std::vector<app::ConvertedFile>& files) {
  std::vector<std::string> paths;
  for (const app::ConvertedFile& file : files) paths.push_back(file.path);
  return paths;
}

Bytes contentOf(const FileOutput& file) {
  // FileOutput's content is a variant; visiting it copies whichever alternative is held into
  // Bytes, so every planned output compares with the converted bytes in the same way.
  return std::visit([](const auto& content) { return Bytes(content.begin(), content.end()); }, file.content);
}

// A song-looking file whose block does not validate converts exactly as the
// older route converts it on its own.
TEST(SongConvert, FilesWithoutAValidBlockKeepTheirOlderOutputs) {
  struct Case {
    const char* name;
    Bytes content;
    app::ConversionRoute route;
  };
  // A sequencer-all header over 0x20 zero bytes, with a body appended after it: a .K file that
  // begins as its kind does yet, as its case expects, still converts by the kxx route.
  Bytes kxxWithHeader = testing::sequencerAllFile(Bytes(0x20, 0x00));
  const Bytes body{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0x84, 0xF2};
  kxxWithHeader.insert(kxxWithHeader.end(), body.begin(), body.end());
  const std::vector<Case> cases{
      {"BROKEN.K01", brokenSequencerAll(), app::ConversionRoute::kxx},
      {"PLAIN.K02", kxxWithHeader, app::ConversionRoute::kxx},
      {"ONE_NOTE.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"), app::ConversionRoute::kseq},
      {"BROKEN.M02", SongBlockBuilder().flag({1}).rawTrackData({0xF0, 0x00, 0xC1, 0x3C}).build(),
       app::ConversionRoute::kseq},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const app::Conversion conversion = app::convertFile(c.name, c.content);
    EXPECT_EQ(conversion.route, c.route);
    // Each case gets a fresh registry, so the older plan starts from no claimed paths.
    PackagePathRegistry paths;
    std::vector<FileOutput> older;
    if (c.route == app::ConversionRoute::kxx) {
      // The kxx planner needs a MIDI name; the test uses the one assignCleanMidiNames gives the
      // single input name.
      const std::string name = assignCleanMidiNames({std::string(c.name)}).begin()->second;
      older = planKxxOutputs(c.name, c.name, c.content, name, paths).files;
    } else {
      older = planKseqOutputs(c.name, c.name, c.content, paths).files;
    }
    ASSERT_EQ(pathsOf(conversion.files), pathsOf(older));
    for (std::size_t i = 0; i < older.size(); ++i) EXPECT_EQ(conversion.files[i].bytes, contentOf(older[i]));
  }
}

// Outputs are claimed through the package's registry: a song never takes a
// path an earlier output holds, and its debug files follow its MIDI name.
TEST(SongOutputs, PathsAreClaimedAndNumberedTogether) {
  PackagePathRegistry paths;
  // Claiming TUNE.mid first forces the song onto the numbered name TUNE_2.mid.
  paths.claim("midi/TUNE.mid");
  const std::optional<SongBlockResult> song = decodeSongFile("TUNE.M01", songBlock());
  ASSERT_TRUE(song);
  const SongOutputs planned = planSongOutputs("DISK/TUNE.M01", "TUNE.M01", *song, "TUNE.mid", paths);
  ASSERT_TRUE(planned.hasMidi) << planned.midiError;
  // Neither debug/TUNE.decode.json nor debug/TUNE.decode.txt was claimed, yet both debug files
  // carry _2 as well.
  EXPECT_EQ(pathsOf(planned.files), (std::vector<std::string>{"debug/TUNE_2.decode.json", "debug/TUNE_2.decode.txt",
                                                               "midi/TUNE_2.mid"}));
  ASSERT_EQ(planned.changes.size(), 3u);
  EXPECT_EQ(planned.changes[2].written, "midi/TUNE_2.mid");
  // Planning claims its paths in the shared registry, so a later output cannot take them.
  EXPECT_FALSE(paths.isFree("debug/TUNE_2.decode.json"));
}

}  // namespace
}  // namespace vexmoor
