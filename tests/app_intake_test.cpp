/*
 * Drives the application's JSON interface the way a front end would and checks each answer against
 * the vexmoor-cli command run on the same data. The AppIntake fixture writes a small folder of
 * synth, MIDI and plain files. pick() turns that folder into picked-file records plus a parallel
 * list of their bytes, and the tests pass them through filesToScan, scanFile and
 * describeFolderSource before comparing with the CLI's scan, tree and report output. Other tests
 * build app::Results or LoadedSource from the mock disk or from hand-made ScannedFile records to
 * check tree rows, file notes, source facts, reports and the streaming JSON writer. Most
 * comparisons are made on compact JSON text, so member order and formatting must match as well as
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/packages/package_test_driver.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/app/app.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/export/package_steps.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A front end's load through the application interface: picked files in,
// scanned records, the result tree, the window's facts and the reports out,
// each checked against what vexmoor-cli answers for the same source.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::bytesOf;
using testing::quoted;

// Unwraps a reply as JSON. A failed reply records a non-fatal failure with its error text and
// yields JSON null, so the test carries on and later checks fail on the null instead of stopping
// here.
Json parsed(const Result<std::string>& reply) {
  EXPECT_TRUE(reply.ok()) << reply.errorText();
  return Json::parse(reply.ok() ? reply.value() : "null");
}

// A folder of the test fixtures, read the way a folder picker delivers it.
class AppIntake : public ::testing::Test {
 protected:
  // Writes seven files: five synth or MIDI files at the top, one text file in a subfolder that
  // tells a recursive scan from a top-level one, and a hidden .DS_Store that the picker still
  // delivers.
  void SetUp() override {
    disk_ = root_ / "DISK";
    testing::writeFile(disk_ / "SONG.MID", testing::kStandardMidi);
    testing::writeFile(disk_ / "SONG.K01", testing::convertibleKxx());
    testing::writeFile(disk_ / "ONE_NOTE.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"));
    testing::writeFile(disk_ / "VOICE.T01", testing::voiceBank(5));
    testing::writeFile(disk_ / "DEMO_ALL.T01", demoAllData());
    testing::writeFile(disk_ / "SUB" / "NOTES.TXT", bytesOf("not a synth data file"));
    testing::writeFile(disk_ / ".DS_Store", bytesOf("ignored"));
  }

  // The ASCII header carries marker names that the container checks below also use, followed by a
  // short binary tail. It is built in code rather than read from a fixture file.
  static Bytes demoAllData() {
    Bytes bytes = bytesOf("SY80 ALL  SY80_SEQALLCOM-KSEQKSEQSY1_SEQ");
    bytes.insert(bytes.end(), {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7});
    return bytes;
  }

  // Every file below the folder as {name, size, lastModified, relativePath},
  // with its bytes.
  void pick() {
    // Paths are sorted so picked_ has the same order on every run. The index of a record in
    // picked_ is the index of its bytes in contents_, which scanLikeTheCli relies on.
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(disk_)) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    picked_ = Json::array();
    for (const fs::path& path : paths) {
      // file_clock has no fixed epoch, so the write time is converted to system_clock and floored
      // to whole milliseconds since the Unix epoch.
      const auto time = std::chrono::file_clock::to_sys(fs::last_write_time(path));
      // relativePath starts at the picked folder's name and uses forward slashes on every
      // platform, e.g. DISK/SUB/NOTES.TXT for the file in the subfolder.
      picked_.push_back({{"name", path.filename().string()},
                         {"size", fs::file_size(path)},
                         {"lastModified", std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count()},
                         {"relativePath", "DISK/" + path.lexically_relative(disk_).generic_string()}});
      contents_.push_back(testing::fileBytes(path));
    }
  }

  // The scanned records in the CLI's order, matched by path.
  Json scanLikeTheCli(const Json& cliFiles) {
    std::map<std::string, Json> byPath;
    // filesToScan answers with indices into picked_, and true takes files in subfolders as well.
    // Files it leaves out are never scanned.
    const Json indices = parsed(app::json::filesToScan(jsonText(picked_, 0), true));
    for (const Json& index : indices) {
      const std::size_t i = index.get<std::size_t>();
      const Bytes& content = contents_[i];
      // The digest is computed here and handed in with the bytes, as a front end would do.
      // scanFile only checks its form.
      const Json file = parsed(app::json::scanFile(jsonText(picked_[i], 0), content, app::sha256Hex(content)));
      // Keyed by the record's path, so the CLI's order can be restored whatever order the indices
      // came in.
      byPath[file["path"].get<std::string>()] = file;
    }
    Json files = Json::array();
    // operator[] yields a null record for a path the CLI lists but the app did not scan, and that
    // null then fails the text comparison. The size check below catches paths the app scanned that
    // the CLI did not.
    for (const Json& cliFile : cliFiles) files.push_back(byPath[cliFile["path"].get<std::string>()]);
    EXPECT_EQ(byPath.size(), cliFiles.size());
    return files;
  }

  // Expects a zero exit, showing the CLI's stderr otherwise, and parses stdout as the command's
  // JSON answer.
  static Json cliJson(const std::string& arguments) {
    const testing::CliRun run = testing::runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out);
  }

  // Each test gets its own temporary folder. disk_ is a folder inside it, so every relative path
  // starts with DISK.
  const testing::TempFolder root_{"vexmoor-app-intake"};
  fs::path disk_;
  Json picked_;
  std::vector<Bytes> contents_;
};

TEST_F(AppIntake, FolderScanMatchesTheCommandLineByteForByte) {
  pick();
  // The CLI scans the same folder on disk that pick() read, so both sides see identical bytes.
  const Json cli = cliJson("scan " + quoted(disk_));
  const Json source = parsed(app::json::describeFolderSource(jsonText(picked_, 0)));
  // The source counts every picked file, the ignored one too.
  EXPECT_EQ(source["fileCount"], picked_.size());
  // Compared as compact text, so equal values in a different member order would still fail.
  EXPECT_EQ(jsonText(source, 0), jsonText(cli["source"], 0));
  EXPECT_EQ(jsonText(scanLikeTheCli(cli["files"]), 0), jsonText(cli["files"], 0));

  // Top level only: no chosen index may point into SUB, and the recursive list must be exactly one
  // longer, the extra entry being SUB/NOTES.TXT.
  const Json topLevel = parsed(app::json::filesToScan(jsonText(picked_, 0), false));
  for (const Json& index : topLevel) {
    EXPECT_EQ(picked_[index.get<std::size_t>()]["relativePath"].get<std::string>().find("SUB/"), std::string::npos);
  }
  EXPECT_EQ(topLevel.size() + 1, parsed(app::json::filesToScan(jsonText(picked_, 0), true)).size());
}

TEST_F(AppIntake, MockDiskMatchesTheCommandLine) {
  // The local time is built field by field, with the hour left at zero. Setting tm_isdst to -1
  // lets mktime work out daylight saving itself, and the seconds times 1000 give the millisecond
  // time that mockDiskFiles takes for its first file.
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 17;
  local.tm_min = 30;
  local.tm_isdst = -1;
  const std::int64_t firstFileTime = static_cast<std::int64_t>(std::mktime(&local)) * 1000;
  // --mock makes the CLI scan its built-in mock disk rather than a folder.
  const Json cli = cliJson("scan --mock");
  EXPECT_EQ(app::json::describeMockSource(), jsonText(cli["source"], 0));
  EXPECT_EQ(app::json::mockDiskFiles(firstFileTime), jsonText(cli["files"], 0));

  // mockEntryBytes rebuilds an entry's bytes from its record alone: a fixed line naming the file,
  // then its hexPreview text.
  const Json first = Json::parse(app::json::mockDiskFiles(firstFileTime))[0];
  const Result<Bytes> bytes = app::json::mockEntryBytes(jsonText(first, 0));
  ASSERT_TRUE(bytes.ok()) << bytes.errorText();
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_EQ(text, "Synthetic mock content for " + first["name"].get<std::string>() + "\n" +
                      first["hexPreview"].get<std::string>());
}

// An image is described as one file with its own byte size and is kept as a raw source.
TEST_F(AppIntake, ImageSourceIsTheOneFile) {
  const std::string picked = R"({"name":"DISK.IMG","size":1474560,"lastModified":1779000000000,"relativePath":""})";
  EXPECT_EQ(parsed(app::json::describeImageSource(picked)),
            Json::parse(R"({"kind":"image","label":"DISK.IMG","fileCount":1,"byteSize":1474560,)"
                        R"("note":"Disk image filesystem parsing is not implemented yet; file is preserved as a raw source."})"));
  // relativePath is empty, so the scanned path is the bare name. An empty digest leaves the sha256
  // member out.
  const Json lone = parsed(app::json::scanFile(picked, bytesOf("raw"), ""));
  EXPECT_EQ(lone["path"], "DISK.IMG");
  EXPECT_FALSE(lone.contains("sha256"));
}

// scanFile checks only the form of the digest it is handed; it never hashes the content to
// compare.
TEST(AppScanFile, DigestTextIsCheckedNotRecomputed) {
  const std::string picked = R"({"name":"A.MID","size":3,"lastModified":0,"relativePath":""})";
  const Bytes content = bytesOf("abc");
  const std::string good = app::sha256Hex(content);
  // Pins sha256Hex to a fixed known answer for "abc", written in lower-case hex.
  EXPECT_EQ(good, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  struct Case {
    std::string digest;
    bool ok;
  };
  // Accepted: the real digest, no digest, and any 64 lower-case hex digits. Rejected: upper case,
  // 63 digits, 65 digits, a non-hex letter in the last place, and a space in the last place.
  const std::vector<Case> cases = {
      {good, true},
      {"", true},
      {std::string(64, '0'), true},  // taken as given: the front end's digest service is trusted
      {"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", false},
      {good.substr(0, 63), false},
      {good + "0", false},
      {good.substr(0, 63) + "g", false},
      {good.substr(0, 63) + " ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digest);
    const Result<std::string> reply = app::json::scanFile(picked, content, c.digest);
    EXPECT_EQ(reply.ok(), c.ok) << reply.errorText();
    if (!reply.ok()) {
      // Every rejected form gives this same message.
      EXPECT_EQ(reply.errorText(), "sha256: expected 64 lower-case hexadecimal digits or nothing");
    } else if (!c.digest.empty()) {
      EXPECT_EQ(Json::parse(reply.value())["sha256"], c.digest);
    }
  }
}

TEST_F(AppIntake, ResultsMatchTheCommandLineTree) {
  const Json cli = cliJson("scan " + quoted(disk_));
  const Json tree = cliJson("tree " + quoted(disk_));
  // Results reads the CLI's scanned records, so its tree must equal what the tree command builds
  // from the same folder.
  const app::json::Results results(jsonText(cli["files"], 0));
  EXPECT_EQ(results.error(), "");
  EXPECT_EQ(results.roots(), jsonText(tree["roots"], 0));
  EXPECT_EQ(results.categories(), jsonText(tree["categories"], 0));
  // The first root starts selected and nothing starts expanded.
  EXPECT_EQ(results.initialSelection(), jsonText(Json(tree["roots"][0]["id"]), 0));
  EXPECT_EQ(results.initialExpandedIds(), "[]");

  // Collapsed: one row per root, each without its subtree.
  const Json rows = parsed(results.visibleRows("all", "[]"));
  ASSERT_EQ(rows.size(), tree["roots"].size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["id"], tree["roots"][i]["id"]);
    EXPECT_FALSE(rows[i].contains("children"));
    // hasChildren tells whether the node has a non-empty children list, even while those children
    // are not shown.
    EXPECT_EQ(rows[i]["hasChildren"], tree["roots"][i].contains("children") && !tree["roots"][i]["children"].empty());
  }

  // Expanding the container shows its folders right after it.
  const auto container = std::find_if(tree["roots"].begin(), tree["roots"].end(),
                                      [](const Json& root) { return root.contains("children"); });
  ASSERT_NE(container, tree["roots"].end());
  const std::string id = (*container)["id"];
  const Json expanded = parsed(results.visibleRows("all", jsonText(Json::array({id}), 0)));
  // Opening one node adds exactly its direct children, each still closed, and they follow it
  // directly.
  ASSERT_EQ(expanded.size(), rows.size() + (*container)["children"].size());
  const auto at = std::find_if(expanded.begin(), expanded.end(), [&](const Json& row) { return row["id"] == id; });
  ASSERT_NE(at + 1, expanded.end());
  EXPECT_EQ((*(at + 1))["id"], (*container)["children"][0]["id"]);

  // A category shows only what leads to its nodes.
  const Json sequences = parsed(results.visibleRows("sequences", "[]"));
  // A filtered category keeps fewer rows than the whole tree. An unknown key is an error, not an
  // empty list.
  EXPECT_LT(sequences.size(), rows.size());
  EXPECT_FALSE(results.visibleRows("no-such-category", "[]").ok());

  EXPECT_EQ(Json::parse(results.node(id)), *container);
  EXPECT_EQ(Json::parse(results.nodeDetails(id))["title"], (*container)["name"]);
  EXPECT_TRUE(Json::parse(results.rowSummary(id)).contains("export"));
  // Unknown ids, including the empty one and a bare container prefix, all answer the text null.
  for (const char* unknown : {"", "nope", "container:"}) {
    EXPECT_EQ(results.node(unknown), "null");
    EXPECT_EQ(results.nodeDetails(unknown), "null");
    EXPECT_EQ(results.rowSummary(unknown), "null");
  }
}

TEST(AppResults, RecordsThatDoNotReadGiveAnEmptyTreeAndTheReason) {
  // A record without a name cannot be read. The error names the failing member with its JSON path,
  // and the tree stays empty.
  const app::json::Results results(R"([{"id":"x"}])");
  EXPECT_EQ(results.error(), "files[0].name: missing");
  EXPECT_EQ(results.roots(), "[]");
  EXPECT_EQ(results.initialSelection(), "null");
  // The category list does not depend on the records: it still has nine entries when none were
  // read.
  EXPECT_EQ(Json::parse(results.categories()).size(), 9u);
  EXPECT_EQ(parsed(results.visibleRows("all", "[]")), Json::array());
  // Expanded ids must be strings; a number is reported with its index.
  EXPECT_EQ(results.visibleRows("all", "[1]").errorText(), "expandedIds[0]: expected a string");
}

// Every node of the tree that has children: the whole tree expanded.
ExpandedIds everyParentId(const app::Results& tree) {
  ExpandedIds ids;
  const std::function<void(const ResultNode&)> collect = [&](const ResultNode& node) {
    if (!node.children) return;
    ids.insert(node.id);
    for (const ResultNode& child : *node.children) collect(child);
  };
  for (const ResultNode& root : tree.roots()) collect(root);
  return ids;
}

// What an expand adds to the table is asked for on its own: for every
// category and every node that shows with children, the whole list with the
// node open is the list with it closed and its rows below put right after it.
TEST(AppResults, RowsBelowANodeAreWhatOpeningItAddsToTheList) {
  // A fixed first-file time keeps the mock records the same on every run.
  const app::Results tree(mockDiskFiles(1778977800000));
  const app::json::Results results(tree);
  const ExpandedIds everything = everyParentId(tree);
  // Turns a set of ids into the JSON array of strings that the json interface reads.
  const auto idsText = [](const ExpandedIds& ids) { return jsonText(Json(std::vector<std::string>(ids.begin(), ids.end())), 0); };
  std::vector<std::string> openedIn;

  for (const CategoryItem& category : tree.categories()) {
    // With everything open, for each row that has children: closing only that row and splicing
    // visibleRowsBelow back in right after it must give this same list.
    const Json open = parsed(results.visibleRows(category.key, idsText(everything)));
    std::size_t opened = 0;
    for (const Json& row : open) {
      if (!row["hasChildren"].get<bool>()) continue;
      const std::string id = row["id"];
      ExpandedIds closed = everything;
      closed.erase(id);
      // below is asked for with the node open. With the node closed, the same call must give an
      // empty list, which is checked further down.
      const Json below = parsed(results.visibleRowsBelow(category.key, id, idsText(everything)));
      Json expected = parsed(results.visibleRows(category.key, idsText(closed)));
      const auto at = std::find_if(expected.begin(), expected.end(), [&](const Json& shown) { return shown["id"] == id; });
      ASSERT_NE(at, expected.end()) << category.key << " " << id;
      expected.insert(at + 1, below.begin(), below.end());
      EXPECT_EQ(open, expected) << category.key << " " << id;
      EXPECT_EQ(parsed(results.visibleRowsBelow(category.key, id, idsText(closed))), Json::array())
          << category.key << " " << id << ": closed";
      // Counts only nodes whose opening adds rows, since a filtered category may hide every child.
      opened += !below.empty();
    }
    if (opened > 0) openedIn.push_back(category.key);
  }
  // Not vacuous: rows were opened in the whole tree and in a filtered one.
  EXPECT_GT(openedIn.size(), 1u);
  // Because "all" is the first category that opened, more than one opened means at least one
  // filtered category also opened a node.
  EXPECT_EQ(openedIn.front(), "all");

  // An unknown node has no rows below it rather than an error.
  EXPECT_EQ(parsed(results.visibleRowsBelow("all", "no-such-node", idsText(everything))), Json::array());
  // The unknown category fails before the malformed expanded ids are read, so its error is the one
  // reported.
  EXPECT_EQ(results.visibleRowsBelow("no-such-category", "container:mock-3", "[1]").errorText(),
            "categoryKey: no category \"no-such-category\"");
}

// The table's rows are the visible rows cut to what is drawn, each with the
// tooltips rowSummary gives its node: in every category, closed and open,
// and below every node that opens.
TEST(AppResults, TableRowsAreTheVisibleRowsAsDrawn) {
  const app::Results tree(mockDiskFiles(1778977800000));
  const app::json::Results results(tree);
  const ExpandedIds everything = everyParentId(tree);
  const std::string open = jsonText(Json(std::vector<std::string>(everything.begin(), everything.end())), 0);
  // drawn keeps only the columns the table draws, when present, and adds the node's rowSummary as
  // summary. tableRows must produce exactly this on its own.
  const auto drawn = [&](const Json& rows) {
    Json cut = Json::array();
    for (const Json& row : rows) {
      Json kept = Json::object();
      for (const char* field : {"id", "name", "kind", "depth", "length", "size", "status", "hasChildren", "cells"}) {
        if (row.contains(field)) kept[field] = row[field];
      }
      kept["summary"] = Json::parse(results.rowSummary(row["id"].get<std::string>()));
      cut.push_back(kept);
    }
    return cut;
  };
  std::size_t below = 0;
  for (const CategoryItem& category : tree.categories()) {
    // Each category is checked twice: all closed, then all open.
    for (const std::string& expanded : {std::string("[]"), open}) {
      const Json rows = parsed(results.visibleRows(category.key, expanded));
      EXPECT_EQ(parsed(results.tableRows(category.key, expanded)), drawn(rows)) << category.key << " " << expanded;
      for (const Json& row : rows) {
        const std::string id = row["id"];
        // Every row is asked for its rows below; a closed or childless row gives an empty list on
        // both sides.
        const Json rowsBelow = parsed(results.tableRowsBelow(category.key, id, expanded));
        EXPECT_EQ(rowsBelow, drawn(parsed(results.visibleRowsBelow(category.key, id, expanded))))
            << category.key << " " << id;
        below += rowsBelow.size();
      }
    }
  }
  // Not vacuous: at least one row below was produced.
  EXPECT_GT(below, 0u);
  EXPECT_EQ(results.tableRows("no-such-category", "[]").errorText(), "categoryKey: no category \"no-such-category\"");
  // With a valid category, the malformed expanded ids become the reported error.
  EXPECT_EQ(results.tableRowsBelow("all", "container:mock-3", "[1]").errorText(), "expandedIds[0]: expected a string");
  EXPECT_EQ(parsed(results.tableRowsBelow("all", "no-such-node", open)), Json::array());
}

// The selection panel's note on a file: a container's findings in fixed
// English, keyed texts for the rest.
TEST(AppResults, FileNotesFollowTheFileClass) {
  // Builds the smallest record a note needs: id, name, path, extension and detection.
  const auto file = [](std::string id, std::string extension, DetectionType type, bool unsupported) {
    ScannedFile f;
    f.id = id;
    f.name = id + "." + extension;
    f.path = "DISK/" + f.name;
    f.extension = std::move(extension);
    f.detection.type = type;
    f.detection.unsupported = unsupported;
    return f;
  };
  ScannedFile container = file("SONG", "T01", DetectionType::allData, false);
  ContainerAnalysis analysis;
  // The markers include a repeat and a name the note leaves out. The blocks are two SysEx, one
  // embedded MIDI and one unknown.
  for (const char* marker : {"SY1_SEQ", "OTHER", "SY80_SEQALL", "KSEQ", "SY1_SEQ"}) {
    analysis.markers.push_back({marker, 0, "ascii"});
  }
  for (const BlockType type : {BlockType::yamahaSysex, BlockType::embeddedStandardMidi, BlockType::yamahaSysex,
                               BlockType::unknown}) {
    ContainerBlock block;
    block.type = type;
    analysis.blocks.push_back(block);
  }
  container.containerAnalysis = analysis;
  ScannedFile bare = file("BARE", "T02", DetectionType::allData, false);
  bare.containerAnalysis = ContainerAnalysis{};
  const app::Results results({container, bare, file("CAND", "M01", DetectionType::kseqCandidate, false),
                              file("LOWER", "k07", DetectionType::unknown, true),
                              file("SHORT", "K7", DetectionType::unknown, true),
                              file("TUNE", "MID", DetectionType::midi, false)});

  const std::string kseq = "KSEQ conversion is experimental. Raw file is always preserved.";
  // SONG's note lists each marker once, drops OTHER, and uses an order that is not the input
  // order. It counts two SysEx blocks and one embedded MIDI block, and the unknown block goes in
  // neither count. BARE shows an analysis with nothing in it. k07 gets the KSEQ note while K7 gets
  // Preserve raw, though both are unknown and unsupported. An unknown id gives an empty note.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SONG",
       "Container status: sequence blocks found. Markers: SY80_SEQALL, KSEQ, SY1_SEQ. Native event decoding: "
       "incomplete. MIDI export: not yet available for native Yamaha sequence blocks. SysEx candidates: 2. "
       "Embedded MIDI: 1."},
      {"BARE",
       "Container status: sequence blocks found. Markers: none. Native event decoding: incomplete. MIDI export: "
       "not yet available for native Yamaha sequence blocks. SysEx candidates: 0. Embedded MIDI: 0."},
      {"CAND", kseq},
      {"LOWER", kseq},
      {"SHORT", "Preserve raw"},
      {"TUNE", "Exportable"},
      {"NO-SUCH-FILE", ""},
  };
  for (const auto& [id, note] : cases) EXPECT_EQ(results.fileNote(id, "en"), note) << id;
  // A container's note is the same text whatever the language, while TUNE's note comes from the
  // keyed texts and reads differently in ru.
  EXPECT_EQ(results.fileNote("BARE", "ru"), results.fileNote("BARE", "en"));
  EXPECT_EQ(results.fileNote("TUNE", "ru"), app::json::text("ru", "selection.exportable", ""));
  EXPECT_NE(results.fileNote("TUNE", "ru"), "Exportable");
}

TEST_F(AppIntake, SourceFactsDecideTheWindowsControls) {
  const Json files = cliJson("scan " + quoted(disk_))["files"];
  // sourceFacts works on the scanned records alone.
  const Json facts = parsed(app::json::sourceFacts(jsonText(files, 0)));
  EXPECT_EQ(facts["canExportMidi"], true);
  EXPECT_EQ(facts["midiDecoderPending"], false);
  EXPECT_EQ(facts["canRunSysexExport"], true);
  EXPECT_EQ(facts["voiceBankFiles"], 1);
  EXPECT_EQ(facts["t01Containers"], 2);  // a voice bank named .T01 is an All Data container too
  EXPECT_EQ(facts["kxxFiles"], 2);  // SONG.K01 and the KSEQ candidate ONE_NOTE.M01
  EXPECT_EQ(facts["lcdStatusAfterLoad"], "kseqExperimental");
  // filesFound equals the number of records the CLI scan returned.
  EXPECT_EQ(facts["diskSummary"]["filesFound"], files.size());
  EXPECT_TRUE(facts["sysexSummary"].contains("canExport"));
}

// Each derived value on a source that shows it alone.
TEST(AppSourceFacts, OneFileAtATime) {
  struct Case {
    std::string name;
    Bytes content;
    std::vector<std::pair<std::string, Json>> expected;
  };
  const std::vector<Case> cases = {
      {"NOTES.TXT", bytesOf("text"),
       {{"canExportMidi", false}, {"canRunSysexExport", false}, {"lcdStatusAfterLoad", "sourceSelected"},
        {"kxxFiles", 0}, {"sequenceLike", 0}}},
      {"song.k07", testing::convertibleKxx(), {{"kxxFiles", 1}, {"lcdStatusAfterLoad", "kseqExperimental"}}},
      {"DEMO.T01", bytesOf("SY80 ALL  SY80_SEQALL"),
       {{"t01Containers", 1}, {"canExportMidi", false}, {"midiDecoderPending", true}, {"sequenceLike", 1},
        {"lcdStatusAfterLoad", "kseqExperimental"}}},
      {"BANK.J11", testing::voiceBank(5), {{"voiceBankFiles", 1}, {"canRunSysexExport", true}}},
      {"BANK.X11", testing::voiceBank(5), {{"voiceBankFiles", 0}}},
  };
  // Each case scans one picked file with no digest and checks only its listed keys. The two banks
  // have the same bytes, so the .J11 extension alone decides the voice bank count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PickedFile picked{c.name, c.content.size(), 0, ""};
    const Json file = Json::parse(app::json::scanFile(jsonText(toJson(picked), 0), c.content, "").value());
    const Json facts = parsed(app::json::sourceFacts(jsonText(Json::array({file}), 0)));
    for (const auto& [key, value] : c.expected) EXPECT_EQ(facts[key], value) << key;
  }
  // With no files, the facts take the same values as for a single plain text file.
  const Json none = parsed(app::json::sourceFacts("[]"));
  EXPECT_EQ(none["canExportMidi"], false);
  EXPECT_EQ(none["lcdStatusAfterLoad"], "sourceSelected");
}

TEST_F(AppIntake, PlainReportIsTheCommandLinesReport) {
  const Json scan = cliJson("scan " + quoted(disk_));
  Json cli = cliJson("report " + quoted(disk_) + " --json");
  // The CLI's own generation time is handed in so the two records can match byte for byte.
  const std::string generatedAt = cli["generatedAt"];
  const Result<std::string> record =
      app::json::plainReportRecord(jsonText(scan["source"], 0), jsonText(scan["files"], 0), generatedAt);
  ASSERT_TRUE(record.ok()) << record.errorText();
  EXPECT_EQ(record.value(), jsonText(cli, 0));
  // reportJsonText returns the record's JSON form, equal to what report --json printed.
  EXPECT_EQ(parsed(app::json::reportJsonText(record.value())), cli);

  // The text form comes from a second CLI run, whose generation time differs.
  const testing::CliRun text = testing::runCli("report " + quoted(disk_));
  const Result<std::string> appText = app::json::reportText(record.value());
  ASSERT_TRUE(appText.ok()) << appText.errorText();
  // Only the generation time may differ between the two runs.
  const auto withoutTime = [](const std::string& report) {
    std::string kept;
    std::size_t at = 0;
    while (at < report.size()) {
      const std::size_t end = std::min(report.find('\n', at), report.size());
      const std::string line = report.substr(at, end - at);
      if (line.find("Generated") == std::string::npos) kept += line + "\n";
      at = end + 1;
    }
    return kept;
  };
  EXPECT_EQ(withoutTime(appText.value() + "\n"), withoutTime(text.out));
  // A record can be built before any source, with a null source and no files.
  EXPECT_TRUE(app::json::plainReportRecord("null", "[]", "2026-05-17T00:30:05.000Z").ok());
}

// The window's report: warnings from its files, the last package's record
// under the current package name, and the SysEx section filled in.
TEST_F(AppIntake, WindowReportCarriesTheLastPackage) {
  const Json scan = cliJson("scan " + quoted(disk_));
  std::vector<ScannedFile> files;
  // Reads each CLI record back into a ScannedFile; each one is expected to read.
  for (const Json& file : scan["files"]) files.push_back(*fromJson<ScannedFile>(file));

  // A MIDI export over the folder gives the package result to keep.
  PackageActionRequest request;
  // MIDI only, with every file chosen. package.contents holds the bytes in the same order as
  // sourceFiles, read from root_ because the CLI's paths begin with the folder's name.
  request.action = PackageAction::midi;
  request.backupFolderName = "Vexmoor_2026-05-17_00-30-05";
  testing::MemoryPackage package;
  for (const ScannedFile& file : files) {
    request.sourceFiles.push_back({file, true});
    package.contents.push_back(testing::fileBytes(root_ / file.path));
  }
  // The request's report is built with no source and no backup.
  request.report = buildReportRecord(std::nullopt, files, std::nullopt, "2026-05-17T00:30:05.000Z");
  PackageSteps steps(request);
  package.run(steps);
  // A failed run leaves result unset and its reason in failure.
  ASSERT_TRUE(package.result) << package.failure;
  const PackageResult& result = *package.result;

  // backupRecord turns a package result into the record the window keeps.
  const Json kept = parsed(app::json::backupRecord(jsonText(toJson(result), 0)));
  EXPECT_EQ(kept["backupFolderName"], "Vexmoor_2026-05-17_00-30-05");
  // Only MIDI was exported, so the file backup never started and the raw image has no file name.
  EXPECT_EQ(kept["fileBackup"], Json::parse(R"({"status":"not-started","copiedFiles":0,"failedFiles":0})"));
  EXPECT_EQ(kept["rawImage"]["status"], std::string(nameOf(result.rawImageStatus)));
  EXPECT_FALSE(kept["rawImage"].contains("filename"));
  EXPECT_EQ(kept["exports"]["midiFiles"], result.midiExported);
  EXPECT_GT(result.midiExported, 0u);
  EXPECT_EQ(kept["kseq"]["attempted"], result.kseqAttempted);
  EXPECT_EQ(kept["midiDecode"], toJson(result.midiDecode));
  EXPECT_EQ(kept["sysexExport"], toJson(result.sysexExport));
  EXPECT_FALSE(kept.contains("fullExport"));
  // The package's own report tells the same story of the package.
  Json own = toJson(*steps.report().backup);
  // The package's own record has fullExport while the kept one does not, so it is erased before
  // the two are compared.
  own.erase("fullExport");
  EXPECT_EQ(kept, own);

  Json window = {{"source", scan["source"]},
                 {"files", scan["files"]},
                 {"backup", kept},
                 {"packageName", "Renamed"},
                 {"generatedAt", "2026-05-17T00:31:00.000Z"}};
  // The window's packageName replaces the folder name the package recorded, and generatedAt comes
  // from the window.
  const Json report = parsed(app::json::reportRecord(jsonText(window, 0)));
  EXPECT_EQ(report["backup"]["backupFolderName"], "Renamed");
  EXPECT_EQ(report["backup"]["midiDecode"], kept["midiDecode"]);
  EXPECT_EQ(report["warnings"], Json(reportWarnings(files)));
  EXPECT_FALSE(report["warnings"].empty());
  EXPECT_EQ(report["generatedAt"], "2026-05-17T00:31:00.000Z");

  // Without a package: the record holds only the SysEx section.
  window.erase("backup");
  window.erase("packageName");
  const Json fresh = parsed(app::json::reportRecord(jsonText(window, 0)));
  // sysexExport is filled in even when there was no package.
  EXPECT_EQ(fresh["backup"].size(), 1u);
  EXPECT_TRUE(fresh["backup"].contains("sysexExport"));
  // Before any source: null source, no files, no backup record.
  const Json empty = parsed(app::json::reportRecord(R"({"source":null,"files":[],"generatedAt":"x"})"));
  EXPECT_TRUE(empty["source"].is_null());
  EXPECT_FALSE(empty.contains("backup"));
  EXPECT_TRUE(app::json::reportText(jsonText(fresh, 0)).ok());
  // Members are checked by type, and the error names the member by its path under window.
  EXPECT_EQ(app::json::reportRecord(R"({"files":[],"generatedAt":3})").errorText(), "window.generatedAt: expected a string");
}

// A load handed over once answers what its records answer when handed in
// with each question; the tree is made once, and only the load lines need
// a source.
TEST_F(AppIntake, ALoadedSourceAnswersWhatItsRecordsAnswer) {
  const Json scan = cliJson("scan " + quoted(disk_));
  const SourceRecord source = *fromJson<SourceRecord>(scan["source"]);
  std::vector<ScannedFile> files;
  for (const Json& file : scan["files"]) files.push_back(*fromJson<ScannedFile>(file));
  const std::string filesJson = jsonText(scan["files"], 0);
  const std::string sourceJson = jsonText(scan["source"], 0);

  // Built once from parsed records. The json functions below take the records as text on every
  // call and must answer the same.
  const app::LoadedSource loaded(source, files);
  // results() returns the same object on each call, so the tree is not rebuilt per question.
  EXPECT_EQ(&loaded.results(), &loaded.results());
  EXPECT_EQ(app::json::compact(loaded.results().roots()), app::json::Results(filesJson).roots());
  EXPECT_EQ(app::json::compact(loaded.facts()), app::json::sourceFacts(filesJson).value());
  EXPECT_EQ(app::json::compact(loaded.loadMessages().value()), app::json::loadMessages(sourceJson, filesJson).value());
  EXPECT_EQ(app::json::compact(loaded.classificationMessages()),
            app::json::classificationMessages(filesJson).value());
  EXPECT_EQ(app::json::compact(loaded.scanSummaryMessages()), app::json::scanSummaryMessages(filesJson).value());
  EXPECT_EQ(app::json::compact(loaded.plainReportRecord("t")),
            app::json::plainReportRecord(sourceJson, filesJson, "t").value());

  BackupRecord backup;
  backup.backupFolderName = "Old";
  // The name passed with the request wins over the one in the given backup record.
  const ReportRecord report = loaded.reportRecord({backup, "Renamed", "t"});
  ASSERT_TRUE(report.backup);
  EXPECT_EQ(report.backup->backupFolderName, "Renamed");
  EXPECT_EQ(report.warnings, reportWarnings(files));

  // Without a source only loadMessages fails; the facts are the same as with one.
  const app::LoadedSource sourceless(std::nullopt, files);
  EXPECT_FALSE(sourceless.loadMessages().ok());
  EXPECT_NE(sourceless.loadMessages().errorText(), "");
  EXPECT_EQ(app::json::compact(sourceless.facts()), app::json::compact(loaded.facts()));
}

// Written member by member, an object reads exactly as the whole object
// written at once: nested values indented at their depth, empty lists and
// an empty object as [] and {}.
TEST(AppJsonEdge, AnObjectWrittenMemberByMemberEqualsTheWholeText) {
  // Time zero keeps the mock records fixed for the comparison.
  const std::vector<ScannedFile> mock = app::mockDiskFiles(0);
  struct Case {
    const char* what;
    std::vector<ScannedFile> files;
  };
  // No files, one file and every file: the writer must render an empty list as [] and a filled one
  // with each item indented at its depth.
  for (const Case& c : {Case{"no files", {}}, Case{"one file", {mock[0]}}, Case{"every file", mock}}) {
    std::ostringstream streamed;
    app::json::PrettyObjectWriter writer(streamed);
    // member writes a whole value, while beginList, item and endList stream a list one element at
    // a time; end closes the object.
    writer.member("source", app::describeMockSource());
    writer.beginList("files");
    for (const ScannedFile& file : c.files) writer.item(file);
    writer.endList();
    writer.beginList("none");
    writer.endList();
    writer.end();

    Json whole = Json::object();
    whole["source"] = toJson(app::describeMockSource());
    whole["files"] = Json::array();
    for (const ScannedFile& file : c.files) whole["files"].push_back(toJson(file));
    whole["none"] = Json::array();
    // jsonText with indent 2 is the reference that the streamed text must equal byte for byte.
    EXPECT_EQ(streamed.str(), jsonText(whole, 2)) << c.what;
  }
  std::ostringstream empty;
  // An object with no members ends as {} with no line breaks.
  app::json::PrettyObjectWriter(empty).end();
  EXPECT_EQ(empty.str(), "{}");
}

}  // namespace
}  // namespace vexmoor
