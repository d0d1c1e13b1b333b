/*
 * Tests the result tree that buildResultTree makes from scanned files, and the helpers that read
 * that tree. Each ScannedFile becomes one root in input order. A container root gets folder
 * children that group the markers and blocks its analysis found. categoryItems counts nodes per
 * category key, and filterTree prunes the tree to one key. visibleRows flattens the tree through a
 * set of expanded ids, and findNode looks up any id. nodeDetails, rowCells and rowSummary turn a
 * node into display strings. Most cases share the MockTree fixture's mock disk, while others build
 * small files or hand-made nodes, and many compare results through toJson.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/json_keys.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

// The cases below name kinds and export states as the JSON does.
NodeKind kindNamed(std::string_view name) { return enumFromName<NodeKind>(name).value(); }
// Both helpers call .value() directly, so every name a case passes must be one the enum knows.
ExportState stateNamed(std::string_view name) { return enumFromName<ExportState>(name).value(); }

// 2026-05-17 00:30 UTC; the local time zone does not matter to the tree.
constexpr std::int64_t kMockTime = 1778977800000;

// Builds a ScannedFile from in-memory text the way intake reads a picked file. It passes
// DigestService::unavailable, and the duplicate-id test below relies on files with the same name,
// length and time sharing one id even when their relative paths differ.
ScannedFile scanned(const std::string& name, const std::string& content, const std::string& relativePath = "",
                    std::int64_t lastModified = 1000) {
  // The byte count comes from the std::string's own length, so zero bytes inside smallSmf and
  // sysexFrame are copied too.
  const Bytes bytes(content.begin(), content.end());
  return readScannedFile(PickedFile{name, bytes.size(), lastModified, relativePath}, bytes,
                         DigestService::unavailable);
}

// The explicit length 6 is needed because the frame holds a zero byte, where construction from a
// bare char pointer would stop. The mock container expects a frame like this one with length 6 and
// preview "F0 43 10 7E 00 F7".
std::string sysexFrame() { return std::string("\xF0\x43\x10\x7E\x00\xF7", 6); }

std::string smallSmf() {
  // The explicit length 22 keeps every byte after the first zero. Without it the string would end
  // right after the first four characters.
  return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\0", 22);
}

// Keeps input order, so comparisons check the order of nodes as well as their names.
std::vector<std::string> namesOf(const std::vector<ResultNode>& nodes) {
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back(node.name);
  return names;
}

// This is a linear search by name and calls it only on nodes that have children, since it
// dereferences them unchecked. On a miss it records a non-fatal failure and returns the parent
// itself, so the caller keeps a valid reference and the test goes on.
const ResultNode& child(const ResultNode& node, const std::string& name) {
  for (const auto& c : *node.children) {
    if (c.name == name) return c;
  }
  ADD_FAILURE() << "no child " << name << " under " << node.id;
  return node;
}

// The sentinel "missing" never equals a real count string, so an absent key shows up as a plain
// mismatch.
std::string countOf(const std::vector<CategoryItem>& items, const std::string& key) {
  for (const auto& item : items) {
    if (item.key == key) return item.count;
  }
  return "missing";
}

// Members initialise in declaration order, so files must stay declared above roots, which is built
// from it.
class MockTree : public ::testing::Test {
 protected:
  std::vector<ScannedFile> files = mockDiskFiles(kMockTime);
  std::vector<ResultNode> roots = buildResultTree(files);
};

TEST_F(MockTree, Roots) {
  struct Root {
    std::string id, name, kind, status, exportState;
  };
  const std::vector<Root> expected = {
      {"file:mock-0", "PERFORM1.X01", "file", "Found", "midi-ready"},
      {"file:mock-1", "BULK_DUMP.SYX", "file", "Found", "sysex-ready"},
      {"file:mock-2", "SY_SYNTH.J01", "file", "Not convertible yet", "none"},
      {"container:mock-3", "DEMO_ALL.T01", "container",
       "Yamaha All Data container - opened / Sequence found / SysEx found", "rescue-ready"},
      {"file:mock-4", "SONG_ALL.K01", "file", "Not convertible yet", "raw-ready"},
      {"file:mock-5", "ONE_SONG.M01", "file", "Not convertible yet", "raw-ready"},
      {"file:mock-6", "NOTES.TXT", "file", "Not convertible yet", "raw-ready"},
  };
  // ASSERT rather than EXPECT, because the loop below indexes roots by the expected positions.
  ASSERT_EQ(roots.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(roots[i].id, expected[i].id);
    // The root id comes from rootNodeId of the matching file, so roots[i] lines up with files[i].
    EXPECT_EQ(roots[i].id, rootNodeId(files[i]));
    EXPECT_EQ(roots[i].name, expected[i].name);
    EXPECT_EQ(nameOf(roots[i].kind), expected[i].kind);
    EXPECT_EQ(roots[i].status, expected[i].status);
    EXPECT_EQ(nameOf(roots[i].exportState), expected[i].exportState);
    EXPECT_EQ(roots[i].depth, 0);
    EXPECT_FALSE(roots[i].parentId.has_value());
    EXPECT_EQ(roots[i].sourceFile, "MOCK_DISK/" + expected[i].name);
    EXPECT_EQ(roots[i].size, files[i].size);
    ASSERT_TRUE(roots[i].file.has_value());
    EXPECT_EQ(roots[i].file->id, files[i].id);
    // Only containers carry a children vector. A plain file has none at all, not an empty one.
    EXPECT_EQ(roots[i].children.has_value(), expected[i].kind == "container");
  }
  // Index 3 is DEMO_ALL.T01, the one container on the mock disk.
  EXPECT_EQ(roots[3].typeLabel, "Yamaha SY All Data container");
  EXPECT_EQ(roots[3].confidence, "likely");
  EXPECT_EQ(roots[0].typeLabel, "Standard MIDI File");
  EXPECT_EQ(roots[0].confidence, "confirmed");
}

TEST_F(MockTree, ContainerFolders) {
  const auto& container = roots[3];
  EXPECT_EQ(namesOf(*container.children),
            (std::vector<std::string>{"Songs / Sequences", "SysEx", "Technical / Raw Blocks"}));
  for (const auto& folder : *container.children) {
    EXPECT_EQ(folder.parentId, "container:mock-3");
    EXPECT_EQ(nameOf(folder.kind), "folder");
    EXPECT_EQ(folder.typeLabel, "Folder");
    EXPECT_EQ(folder.depth, 1);
    EXPECT_FALSE(folder.confidence.has_value());
    // A folder's size is its child count, not bytes, so the songs folder reports 5.
    EXPECT_EQ(folder.size, folder.children->size());
    for (const auto& item : *folder.children) {
      EXPECT_EQ(item.parentId, folder.id);
      EXPECT_EQ(item.depth, 2);
      // Every item inside a container keeps the container's own source path.
      EXPECT_EQ(item.sourceFile, "MOCK_DISK/DEMO_ALL.T01");
    }
  }

  const auto& songs = (*container.children)[0];
  EXPECT_EQ(songs.id, "group:mock-3:songs");
  EXPECT_EQ(songs.status, "Sequence data found");
  EXPECT_EQ(nameOf(songs.exportState), "midi-pending");
  // These ids read as file id, offset, marker text and a running index. The technical marker at
  // offset 0 takes index 0, and the sequence markers at 10 to 33 take 1 to 5.
  const std::vector<std::string> songIds = {
      "marker:mock-3:10:SY80_SEQALL:1", "marker:mock-3:21:COM-KSEQ:2", "marker:mock-3:25:KSEQ:3",
      "marker:mock-3:29:KSEQ:4", "marker:mock-3:33:SY1_SEQ:5"};
  const std::vector<std::string> songNames = {"Sequencer All Header/Table", "KSEQ Sequence Container",
                                              "KSEQ Sequence Data", "KSEQ Sequence Data",
                                              "Native Yamaha Sequence Payload"};
  ASSERT_EQ(songs.children->size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& node = (*songs.children)[i];
    EXPECT_EQ(node.id, songIds[i]);
    EXPECT_EQ(node.name, songNames[i]);
    EXPECT_EQ(node.status, "Native Yamaha sequence found - MIDI conversion pending");
    EXPECT_EQ(nameOf(node.exportState), "midi-pending");
    EXPECT_EQ(node.confidence, "likely");
    // For markers the type label is just the marker text.
    EXPECT_EQ(node.typeLabel, node.marker);
  }

  const auto& sysex = (*container.children)[1];
  ASSERT_EQ(sysex.children->size(), 1u);
  const auto& block = (*sysex.children)[0];
  // Block ids carry the file id, offset 40, the detector name and the block index.
  EXPECT_EQ(block.id, "block:mock-3:40:yamaha-sysex:0");
  EXPECT_EQ(block.name, "Yamaha SysEx Block 001");
  EXPECT_EQ(nameOf(block.kind), "sysex");
  EXPECT_EQ(block.offset, 40u);
  EXPECT_EQ(block.length, 6u);
  // Blocks store a numeric confidence as a string, while markers use the word "likely".
  EXPECT_EQ(block.confidence, "0.85");
  EXPECT_EQ(block.typeLabel, "F0 43");
  EXPECT_EQ(nameOf(block.exportState), "sysex-ready");
  ASSERT_TRUE(block.block.has_value());
  EXPECT_EQ(block.block->rawPreview, "F0 43 10 7E 00 F7");

  const auto& technical = (*container.children)[2];
  EXPECT_EQ(technical.id, "group:mock-3:technical");
  ASSERT_EQ(technical.children->size(), 2u);
  EXPECT_EQ((*technical.children)[0].id, "marker:mock-3:0:SY80 ALL:0");
  EXPECT_EQ((*technical.children)[0].name, "All Data Header");
  EXPECT_EQ(nameOf((*technical.children)[0].kind), "all-data-header");
  EXPECT_EQ((*technical.children)[1].id, "raw-sequence:mock-3");
  EXPECT_EQ((*technical.children)[1].name, "Raw Extracted Sequence Blocks");
  // This node has no offset, and rowSummary below leaves both its offset and size cells empty.
  EXPECT_FALSE((*technical.children)[1].offset.has_value());
}

TEST_F(MockTree, Categories) {
  const auto items = categoryItems(roots);
  // "all" reads as 14 items: the 6 plain roots plus 5 songs, 1 SysEx block and 2 technical
  // entries, with neither folders nor the container counted. "raw" is 5: the three raw-ready files
  // plus the two technical entries.
  const std::vector<std::vector<std::string>> expected = {
      {"all", "All Items", "1 containers / 14 items"},
      {"containers", "Containers", "1"},
      {"sequences", "Songs / Sequences", "5"},
      {"sysex", "SysEx", "1"},
      {"sounds", "Voices / Sounds", "0"},
      {"midi-ready", "MIDI Ready", "1"},
      {"midi-pending", "MIDI Pending", "5"},
      {"raw", "Technical / Raw", "5"},
      {"unknown", "Unknown", "0"},
  };
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((std::vector<std::string>{items[i].key, items[i].label, items[i].count}), expected[i]);
  }
  // Indent 0 gives compact JSON, and the keys come out in the order key, label, count.
  EXPECT_EQ(jsonText(toJson(items[0]), 0), R"({"key":"all","label":"All Items","count":"1 containers / 14 items"})");
}

TEST_F(MockTree, Filters) {
  const auto raw = filterTree(roots, "raw");
  // A container stays when some descendant matches, while plain files stay on their own export
  // state. SY_SYNTH.J01 has state none and drops out.
  EXPECT_EQ(namesOf(raw), (std::vector<std::string>{"DEMO_ALL.T01", "SONG_ALL.K01", "ONE_SONG.M01", "NOTES.TXT"}));
  // Inside the kept container, only the folder holding matches survives, and it keeps both
  // technical entries.
  EXPECT_EQ(namesOf(*raw[0].children), std::vector<std::string>{"Technical / Raw Blocks"});
  EXPECT_EQ(raw[0].children->front().children->size(), 2u);

  EXPECT_EQ(namesOf(filterTree(roots, "midi-ready")), std::vector<std::string>{"PERFORM1.X01"});
  const auto sequences = filterTree(roots, "sequences");
  EXPECT_EQ(namesOf(sequences), std::vector<std::string>{"DEMO_ALL.T01"});
  EXPECT_EQ(namesOf(*sequences[0].children), std::vector<std::string>{"Songs / Sequences"});
  // Index 0 here is the container, so BULK_DUMP.SYX, though sysex-ready and earlier in root order,
  // is not kept by this key. That fits the SysEx count of 1.
  EXPECT_EQ(namesOf(*filterTree(roots, "sysex")[0].children), std::vector<std::string>{"SysEx"});
  EXPECT_TRUE(filterTree(roots, "sounds").empty());
  EXPECT_TRUE(filterTree(roots, "unknown").empty());
  // An unknown key yields nothing, not the whole tree.
  EXPECT_TRUE(filterTree(roots, "no-such-key").empty());

  const auto all = filterTree(roots, "all");
  EXPECT_EQ(namesOf(all), namesOf(roots));
  // "all" keeps every folder of the container.
  EXPECT_EQ(all[3].children->size(), 3u);

  // Every root stays, plain files included, and none keeps its children.
  const auto containers = filterTree(roots, "containers");
  EXPECT_EQ(namesOf(containers), namesOf(roots));
  for (const auto& root : containers) EXPECT_FALSE(root.children.has_value()) << root.name;
}

// A folder's Size column counts the children a filter keeps, not the ones it hides.
TEST(FilterTree, FolderSizeCountsTheKeptChildren) {
  // Each leaf sits under the one songs folder. Its kind and export state decide which keys keep
  // it.
  const auto leaf = [](const std::string& id, const std::string& kind, const std::string& exportState) {
    ResultNode node;
    node.id = id;
    node.parentId = "group:c:songs";
    node.name = id;
    node.kind = kindNamed(kind);
    node.exportState = stateNamed(exportState);
    node.depth = 2;
    return node;
  };
  ResultNode folder;
  folder.id = "group:c:songs";
  folder.parentId = "container:c";
  folder.name = "Songs / Sequences";
  folder.kind = NodeKind::folder;
  // The stored size already matches the three children, so only a recount after filtering can give
  // the smaller numbers below.
  folder.size = 3;
  folder.depth = 1;
  folder.children = std::vector<ResultNode>{leaf("midi", "embedded-midi", "midi-ready"),
                                            leaf("raw-a", "raw-block", "raw-ready"),
                                            leaf("raw-b", "raw-block", "raw-ready")};
  ResultNode container;
  container.id = "container:c";
  container.name = "C.T01";
  container.kind = NodeKind::container;
  container.size = 4096;
  container.children = std::vector<ResultNode>{folder};
  const std::vector<ResultNode> roots{container};

  // "all" keeps 3 leaves, "midi-ready" keeps only the embedded-midi leaf, and "raw" keeps the two
  // raw-block leaves. The folder size must follow each count.
  const std::vector<std::pair<std::string, std::uint64_t>> cases = {{"all", 3}, {"midi-ready", 1}, {"raw", 2}};
  for (const auto& [key, expected] : cases) {
    const auto shown = filterTree(roots, key);
    ASSERT_EQ(shown.size(), 1u) << key;
    // A container's size is its file's bytes, not a child count, so filtering leaves it alone.
    EXPECT_EQ(shown[0].size, 4096u) << key << ": a container keeps its file size";
    const ResultNode& kept = shown[0].children->front();
    EXPECT_EQ(kept.size, expected) << key;
    EXPECT_EQ(kept.children->size(), expected) << key;
  }
}

TEST_F(MockTree, VisibleRowsAndFindNode) {
  EXPECT_TRUE(initialExpandedIds().empty());
  // With no ids expanded, only the 7 roots are rows.
  EXPECT_EQ(visibleRows(roots, initialExpandedIds()).size(), 7u);

  // A folder's id in the set does nothing while its container is closed.
  auto rows = visibleRows(roots, {"group:mock-3:songs"});
  EXPECT_EQ(rows.size(), 7u);

  // Opening the container adds its 3 folders, and opening only the SysEx folder adds its 1 block.
  // Rows come depth first, 7 + 3 + 1 = 11.
  rows = visibleRows(roots, {"container:mock-3", "group:mock-3:sysex"});
  std::vector<std::string> ids;
  // Rows are pointers into roots, so roots must outlive them.
  for (const auto* row : rows) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"file:mock-0", "file:mock-1", "file:mock-2", "container:mock-3",
                                           "group:mock-3:songs", "group:mock-3:sysex",
                                           "block:mock-3:40:yamaha-sysex:0", "group:mock-3:technical",
                                           "file:mock-4", "file:mock-5", "file:mock-6"}));

  // findNode searches the whole tree whatever is expanded, since this node sits inside the closed
  // technical folder.
  const auto* found = findNode(roots, "raw-sequence:mock-3");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "Raw Extracted Sequence Blocks");
  EXPECT_EQ(findNode(roots, "file:mock-6")->name, "NOTES.TXT");
  EXPECT_EQ(findNode(roots, "file:nothing"), nullptr);
}

// The expected details are seven strings in the aggregate's field order, title first, then type
// and status, with sysex, availableNow and note as the last three.
struct DetailsCase {
  std::string id;
  NodeDetails expected;
};

TEST_F(MockTree, NodeDetails) {
  // Folder titles carry their child count in parentheses, and plain files and markers fall back to
  // generic wording that repeats their status.
  const std::vector<DetailsCase> cases = {
      {"container:mock-3",
       {"DEMO_ALL.T01", "Yamaha SY All Data container", "Opened and analyzed", "Pending native decoder support",
        "Found", "Save rescue package / Export SysEx if available / Save report",
        "Sequence data: Found. SysEx data: Found. Expand this file to view internal Yamaha data."}},
      {"group:mock-3:songs",
       {"Songs / Sequences (5)", "Folder", "Native Yamaha sequence data found", "Pending native decoder support",
        "Not applicable", "Save rescue package / save raw sequence blocks",
        "5 sequence-related item(s) grouped from this Yamaha container."}},
      {"group:mock-3:sysex",
       {"SysEx (1)", "Folder", "Yamaha SysEx data found", "Not applicable", "Export available",
        "Export SysEx / Save rescue package", "1 SysEx block(s) can be preserved or exported."}},
      {"group:mock-3:technical",
       {"Technical / Raw Blocks (2)", "Folder", "Technical/raw Yamaha data preserved", "Not available",
        "Not applicable", "Save rescue package / raw extraction", "2 item(s) grouped here."}},
      {"marker:mock-3:21:COM-KSEQ:2",
       {"KSEQ Sequence Container", "COM-KSEQ", "Native Yamaha sequence found", "Pending decoder support",
        "Not applicable", "Save raw sequence block / Save rescue package",
        "Native Yamaha sequence data was found. Standard MIDI conversion waits for the event decoder."}},
      {"block:mock-3:40:yamaha-sysex:0",
       {"Yamaha SysEx Block 001", "F0 43", "Yamaha SysEx data found - export available", "Not applicable",
        "Export available", "Export SysEx / Save rescue package",
        "This block can be preserved as Yamaha SysEx data."}},
      {"file:mock-1",
       {"BULK_DUMP.SYX", "Raw SysEx Data", "Yamaha SysEx data found - export available", "Not applicable",
        "Export available", "Export SysEx / Save rescue package",
        "This block can be preserved as Yamaha SysEx data."}},
      {"file:mock-0",
       {"PERFORM1.X01", "Standard MIDI File", "Found", "Available", "Not applicable",
        "Save rescue package if source is selected", "Found"}},
      {"file:mock-6",
       {"NOTES.TXT", "Unknown", "Not convertible yet", "Not available", "Not applicable",
        "Save rescue package if source is selected", "Not convertible yet"}},
      {"marker:mock-3:0:SY80 ALL:0",
       {"All Data Header", "SY80 ALL", "Found", "Not available", "Not applicable",
        "Save rescue package if source is selected", "Found"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto* node = findNode(roots, c.id);
    ASSERT_NE(node, nullptr);
    // Comparing the JSON forms checks all seven fields in one assertion.
    EXPECT_EQ(toJson(nodeDetails(*node)), toJson(c.expected));
  }
}

// The words of the table's cells, drawn by the window as they are.
TEST(RowCells, KindOffsetStatusAndExportWords) {
  struct Case {
    const char* name;
    ResultNode node;
    RowCells cells;
  };
  // Defaults give a nested node (parentId set) with status "Ready" and no export state. The
  // top-level case clears parentId itself.
  const auto node = [](std::string_view kind, std::string status = "Ready", std::string_view exportState = "none") {
    ResultNode n;
    n.kind = kindNamed(kind);
    n.typeLabel = "Type label";
    n.status = std::move(status);
    n.exportState = stateNamed(exportState);
    n.parentId = "container:1";
    return n;
  };
  // Takes the node by value and returns the changed copy, so each case gets its own variant inside
  // the initializer.
  const auto with = [](ResultNode n, auto change) {
    change(n);
    return n;
  };
  // Cells are kind word, offset, status and export. A marker replaces the kind word except for
  // containers, which keep "Container", and SysEx blocks, which always read "F0 43". An empty
  // marker counts as none. A kind with no word of its own shows the type label, and an offset of 0
  // is still printed.
  const std::vector<Case> cases = {
      {"a container keeps its word over a marker", with(node("container"), [](ResultNode& n) { n.marker = "KSEQ"; }),
       {"Container", "", "Ready", ""}},
      {"a sysex block even with a marker", with(node("sysex"), [](ResultNode& n) { n.marker = "F0 43 00"; }),
       {"F0 43", "", "Ready", ""}},
      {"a marker before the kind", with(node("sequence-payload"), [](ResultNode& n) { n.marker = "SY1_SEQ"; }),
       {"SY1_SEQ", "", "Ready", ""}},
      {"an empty marker is no marker", with(node("voice-data"), [](ResultNode& n) { n.marker = ""; }),
       {"VOICE", "", "Ready", ""}},
      {"file", node("file"), {"File", "", "Ready", ""}},
      {"all data header", node("all-data-header"), {"Header", "", "Ready", ""}},
      {"sequencer header", node("sequencer-header"), {"SEQ header", "", "Ready", ""}},
      {"sequence container", node("sequence-container"), {"KSEQ", "", "Ready", ""}},
      {"embedded midi", node("embedded-midi"), {"MIDI", "", "Ready", ""}},
      {"multi", node("multi-data"), {"MULTI", "", "Ready", ""}},
      {"system", node("system-data"), {"SYSTEM", "", "Ready", ""}},
      {"raw block", node("raw-block"), {"Raw", "", "Ready", ""}},
      {"unknown", node("unknown"), {"Unknown", "", "Ready", ""}},
      {"a kind without a word reads its type label", node("song"), {"Type label", "", "Ready", ""}},
      {"an offset, 0 included", with(node("file"), [](ResultNode& n) { n.offset = 0; }), {"File", "0", "Ready", ""}},
      {"a top-level node without an offset", with(node("file"), [](ResultNode& n) { n.parentId.reset(); }),
       {"File", "file", "Ready", ""}},
      {"a sequence folder", node("folder", "Sequence data found", "midi-pending"),
       {"Folder", "", "Sequence", "MIDI pending"}},
      {"a SysEx folder keeps Yamaha", node("folder", "Yamaha SysEx data found", "sysex-ready"),
       {"Folder", "", "Yamaha SysEx", "SysEx"}},
      {"a voice folder's status is short of nothing", node("folder", "Sound/voice data candidates found", "raw-ready"),
       {"Folder", "", "Sound/voice data candidates found", "Raw"}},
      {"midi ready", node("file", "Ready", "midi-ready"), {"File", "", "MIDI ready", "MIDI"}},
      {"midi pending", node("file", "Ready", "midi-pending"), {"File", "", "MIDI pending", "MIDI pending"}},
      {"sysex ready", node("file", "Ready", "sysex-ready"), {"File", "", "SysEx ready", "SysEx"}},
      {"raw ready", node("file", "Ready", "raw-ready"), {"File", "", "Raw", "Raw"}},
      {"rescue ready", node("file", "Ready", "rescue-ready"),
       {"File", "", "Opened", "Rescue / SysEx / MIDI pending"}},
      {"not convertible", node("file", "Not convertible yet", "none"), {"File", "", "Pending", ""}},
      {"19 characters do not fit", node("file", "abcdefghijklmnopqrs"), {"File", "", "Found", ""}},
      {"18 characters fit", node("file", "abcdefghijklmnopqr"), {"File", "", "abcdefghijklmnopqr", ""}},
      {"a browser counts UTF-16 units", node("file", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 1234567"),
       {"File", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 1234567", ""}},
  };
  // The status column swaps in a short word per export state, for example rescue-ready reads
  // "Opened" and none with "Not convertible yet" reads "Pending". Any other status longer than 18
  // characters becomes "Found": the 19-letter status gives "Found", while the 18-letter one is
  // kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toJson(rowCells(c.node)), toJson(c.cells));
  }
}

TEST_F(MockTree, RowSummariesAndExportLabels) {
  // The size cell takes the block's length, 6, and the offset cell takes 40.
  const auto block = rowSummary(*findNode(roots, "block:mock-3:40:yamaha-sysex:0"));
  EXPECT_EQ(jsonText(toJson(block), 0),
            R"({"name":"Yamaha SysEx Block 001","kind":"F0 43","offset":"40","size":"6",)"
            R"("status":"Yamaha SysEx data found - export available","export":"SysEx ready"})");
  const auto folder = rowSummary(*findNode(roots, "group:mock-3:songs"));
  EXPECT_EQ(folder.offset, "");
  // A folder's size cell is its child count and its offset cell is empty.
  EXPECT_EQ(folder.size, "5");
  EXPECT_EQ(folder.exportText, "MIDI pending");
  const auto raw = rowSummary(*findNode(roots, "raw-sequence:mock-3"));
  EXPECT_EQ(raw.offset, "");
  EXPECT_EQ(raw.size, "");
  EXPECT_EQ(raw.exportText, "Raw");
  const auto container = rowSummary(roots[3]);
  EXPECT_EQ(container.size, "131072");
  // A container's size is its byte count. Its export text is the short label, unlike the longer
  // rowCells export word for rescue-ready.
  EXPECT_EQ(container.exportText, "Rescue package");

  const std::vector<std::pair<std::string, std::string>> labels = {
      {"midi-ready", "MIDI ready"}, {"sysex-ready", "SysEx ready"},      {"raw-ready", "Raw"},
      {"midi-pending", "MIDI pending"}, {"rescue-ready", "Rescue package"}, {"none", ""}};
  // State none maps to an empty label, not to "none".
  for (const auto& [state, label] : labels) EXPECT_EQ(exportStateLabel(stateNamed(state)), label) << state;
}

TEST_F(MockTree, NodeJsonFieldsAndOmissions) {
  const auto json = toJson(*findNode(roots, "block:mock-3:40:yamaha-sysex:0"));
  // Absent optionals are left out: a block has no size or file key, but it has parentId, marker,
  // offset, length and block.
  EXPECT_EQ(testing::keysOf(json),
            (std::vector<std::string>{"id", "parentId", "name", "kind", "marker", "sourceFile", "offset",
                                      "length", "typeLabel", "status", "exportState", "confidence", "depth",
                                      "block"}));
  const auto rootJson = toJson(roots[0]);
  // A root has no parentId key, and a plain file root has no children key at all.
  EXPECT_EQ(testing::keysOf(rootJson),
            (std::vector<std::string>{"id", "name", "kind", "sourceFile", "size", "typeLabel", "status",
                                      "exportState", "confidence", "depth", "file"}));
  // Only the container's three folders sit in its top-level children array.
  EXPECT_EQ(toJson(roots[3])["children"].size(), 3u);
}

TEST(ResultTree, DuplicateFileIdsStayApartInTheTree) {
  // Same name, size and time in two folders: one ScannedFile id, three roots.
  const std::string content = "SY80 ALL" + sysexFrame();
  // Three files with identical content in different folders.
  const std::vector<ScannedFile> files = {scanned("A.T01", content, "DISK/ONE/A.T01"),
                                          scanned("A.T01", content, "DISK/TWO/A.T01"),
                                          scanned("A.T01", content, "DISK/THREE/A.T01")};
  // The ids must collide for the suffix checks below to mean anything.
  ASSERT_EQ(files[0].id, files[1].id);
  const auto roots = buildResultTree(files);
  // The first root keeps the plain id, and later duplicates get "#2" and "#3" in input order.
  EXPECT_EQ(roots[0].id, "container:" + files[0].id);
  EXPECT_EQ(roots[1].id, "container:" + files[0].id + "#2");
  EXPECT_EQ(roots[2].id, "container:" + files[0].id + "#3");
  EXPECT_EQ(roots[1].file->id, files[0].id);  // the record itself is unchanged
  // The suffix carries into every child id and into the children's parentId.
  EXPECT_EQ((*roots[1].children)[0].id, "group:" + files[0].id + "#2:sysex");
  EXPECT_EQ((*roots[1].children)[0].parentId, roots[1].id);
  // Offset 8 is where the frame starts, right after the 8 characters of "SY80 ALL".
  EXPECT_EQ((*(*roots[1].children)[0].children)[0].id, "block:" + files[0].id + "#2:8:yamaha-sysex:0");
  // Child 1 of a root is its technical folder, which holds the header marker at offset 0.
  EXPECT_EQ((*(*roots[2].children)[1].children)[0].id, "marker:" + files[0].id + "#3:0:SY80 ALL:0");

  // Every id in the tree is unique, and each finds its own file's node.
  std::vector<std::string> ids;
  // Expanding every root and folder makes visibleRows list every node, so the id list and the set
  // built from it differ in size only if some id repeats.
  ExpandedIds everything;
  for (const auto& root : roots) {
    everything.insert(root.id);
    for (const auto& folder : *root.children) everything.insert(folder.id);
  }
  for (const auto* row : visibleRows(roots, everything)) ids.push_back(row->id);
  EXPECT_EQ(ids.size(), ExpandedIds(ids.begin(), ids.end()).size());
  // A suffixed id leads to the node of the second file, not the first.
  EXPECT_EQ(findNode(roots, "group:" + files[0].id + "#2:sysex")->sourceFile, "DISK/TWO/A.T01");

  // Plain files get the same suffixing under the "file:" prefix.
  const std::vector<ScannedFile> plain = {scanned("N.TXT", "x", "D/1/N.TXT"), scanned("N.TXT", "x", "D/2/N.TXT")};
  const auto plainRoots = buildResultTree(plain);
  EXPECT_EQ(plainRoots[1].id, "file:" + plain[0].id + "#2");
  EXPECT_EQ(findNode(plainRoots, plainRoots[1].id)->sourceFile, "D/2/N.TXT");
}

TEST(ResultTree, ContainerWithNothingFound) {
  const auto file = scanned("EMPTY.T01", "nothing to see");
  ASSERT_TRUE(file.containerAnalysis.has_value());
  const auto roots = buildResultTree({file});
  // A container with no findings gets an empty children vector, not none, and JSON writes it as []
  // below.
  ASSERT_TRUE(roots[0].children.has_value());
  EXPECT_TRUE(roots[0].children->empty());
  // With nothing found, the status ends with no "Sequence found" or "SysEx found" parts.
  EXPECT_EQ(roots[0].status, "Yamaha All Data container - opened");
  const auto items = categoryItems(roots);
  EXPECT_EQ(items[0].count, "1 containers / 0 items");
  EXPECT_EQ(countOf(items, "containers"), "1");
  EXPECT_EQ(countOf(items, "raw"), "0");
  EXPECT_EQ(nodeDetails(roots[0]).note,
            "Sequence data: Not found. SysEx data: Not found. Expand this file to view internal Yamaha data.");
  EXPECT_EQ(nodeDetails(roots[0]).sysex, "Not found");
  EXPECT_EQ(toJson(roots[0])["children"], Json::array());
}

TEST(ResultTree, EmbeddedMidiCountsInSysexBlockNames) {
  // The two-byte prefix puts the MIDI data at offset 2. The frames follow at 24 and 30, after its
  // 22 bytes.
  const auto file = scanned("MIX.T01", "ab" + smallSmf() + sysexFrame() + sysexFrame());
  const auto roots = buildResultTree({file});
  const auto& container = roots[0];
  // Embedded MIDI adds no "Sequence found" part, and it lands in the technical folder rather than
  // a songs folder.
  EXPECT_EQ(container.status, "Yamaha All Data container - opened / SysEx found");
  EXPECT_EQ(namesOf(*container.children), (std::vector<std::string>{"SysEx", "Technical / Raw Blocks"}));
  EXPECT_EQ(namesOf(*child(container, "SysEx").children),
            (std::vector<std::string>{"Yamaha SysEx Block 002", "Yamaha SysEx Block 003"}));
  const auto& technical = child(container, "Technical / Raw Blocks");
  ASSERT_EQ(technical.children->size(), 1u);
  const auto& midi = (*technical.children)[0];
  EXPECT_EQ(midi.name, "Standard MIDI File");
  EXPECT_EQ(nameOf(midi.kind), "embedded-midi");
  EXPECT_EQ(midi.id, "block:" + file.id + ":2:embedded-standard-midi:0");
  EXPECT_EQ(nameOf(midi.exportState), "midi-ready");
  EXPECT_EQ(midi.confidence, "0.95");
  EXPECT_EQ(midi.status, "Embedded Standard MIDI found - export available");
  EXPECT_EQ(countOf(categoryItems(roots), "midi-ready"), "1");
  // The container is kept for midi-ready through its technical folder only.
  EXPECT_EQ(namesOf(filterTree(roots, "midi-ready")), std::vector<std::string>{"MIX.T01"});
  EXPECT_EQ(namesOf(*filterTree(roots, "midi-ready")[0].children),
            std::vector<std::string>{"Technical / Raw Blocks"});
}

TEST(ResultTree, SongMarkerRanksFirstButStaysRaw) {
  // SONG after KSEQ in the file still comes first among the sequences.
  const auto withKseq = buildResultTree({scanned("S.T01", "KSEQ................SONG")});
  const auto& songs = child(withKseq[0], "Songs / Sequences");
  EXPECT_EQ(namesOf(*songs.children),
            (std::vector<std::string>{"Song Name / Song Marker Candidate", "KSEQ Sequence Data"}));
  EXPECT_EQ(nameOf((*songs.children)[0].exportState), "raw-ready");
  EXPECT_EQ(nameOf((*songs.children)[0].kind), "raw-block");
  // When KSEQ is present, a raw sequence node is made too.
  EXPECT_NE(findNode(withKseq, "raw-sequence:" + withKseq[0].file->id), nullptr);

  // On its own it makes a sequence folder, but no raw sequence node.
  const auto songOnly = buildResultTree({scanned("S.T01", "..SONG..")});
  EXPECT_EQ(namesOf(*songOnly[0].children), std::vector<std::string>{"Songs / Sequences"});
  EXPECT_EQ(songOnly[0].status, "Yamaha All Data container - opened / Sequence found");
  const auto items = categoryItems(songOnly);
  EXPECT_EQ(countOf(items, "sequences"), "1");
  // The lone song marker is both the one sequence and the one raw item, and nothing is MIDI
  // pending.
  EXPECT_EQ(countOf(items, "raw"), "1");
  EXPECT_EQ(countOf(items, "midi-pending"), "0");
  // The status says a sequence was found while the note says not, so the two come from different
  // checks.
  EXPECT_EQ(nodeDetails(songOnly[0]).note,
            "Sequence data: Not found. SysEx data: Not found. Expand this file to view internal Yamaha data.");
}

TEST(ResultTree, SoundAndSystemFolders) {
  // SYSTEM sits at offset 2, and MULTI sits at 2 + 6 + 4 = 12, as checked below.
  const auto roots = buildResultTree({scanned("V.T01", "..SYSTEM....MULTI....VOICE....VOICE..VCED..TEMPO")});
  const auto& container = roots[0];
  // Only these two folders appear, holding 3 and 1 items. VCED and TEMPO make no node, so the raw
  // count of 4 is those four items.
  EXPECT_EQ(namesOf(*container.children), (std::vector<std::string>{"Voices / Sounds", "System / Setup"}));
  const auto& sounds = child(container, "Voices / Sounds");
  EXPECT_EQ(namesOf(*sounds.children),
            (std::vector<std::string>{"Multi/Performance Data Candidate", "Voice Data Candidate",
                                      "Voice Data Candidate"}));
  EXPECT_EQ((*sounds.children)[0].offset, 12u);
  EXPECT_EQ(nameOf(child(container, "System / Setup").children->front().kind), "system-data");
  const auto items = categoryItems(roots);
  EXPECT_EQ(countOf(items, "sounds"), "3");
  EXPECT_EQ(countOf(items, "raw"), "4");
  EXPECT_EQ(namesOf(*filterTree(roots, "sounds")[0].children), std::vector<std::string>{"Voices / Sounds"});
  const auto details = nodeDetails(sounds);
  EXPECT_EQ(details.title, "Voices / Sounds (3)");
  EXPECT_EQ(details.note, "3 sound-related candidate item(s) grouped here.");
  const auto system = nodeDetails(child(container, "System / Setup"));
  EXPECT_EQ(system.status, "System/setup data candidates found");
  EXPECT_EQ(system.availableNow, "Save rescue package / raw extraction");
  EXPECT_EQ(system.note, "1 item(s) grouped here.");
}

TEST(ResultTree, VoiceBankFiles) {
  const auto bank = scanned("BANK.T01", "SY1 ALL voice data KSEQ");
  const auto jBank = scanned("BANK.J01", "SY1 SYNALL voice data");
  const auto roots = buildResultTree({bank, jBank});

  // The .T01 bank is a container and gets voice-bank details.
  EXPECT_EQ(nameOf(roots[0].kind), "container");
  EXPECT_EQ(roots[0].status, "Voice SysEx ready - ZI2DA77-safe voice bank");
  EXPECT_EQ(nameOf(roots[0].exportState), "sysex-ready");
  EXPECT_EQ(toJson(nodeDetails(roots[0])),
            toJson(NodeDetails{"BANK.T01", "Yamaha SY1 Synthesizer All", "Voice SysEx ready", "Not available",
                               "ZI2DA77-safe voice bank", "Voice SysEx Bank (.syx) / Save report",
                               "This SY1 ALL / SY1 SYNALL file can be converted by the guarded zi2da77-safe Voice "
                               "SysEx route. It does not require embedded raw F0 43 SysEx frames."}));

  // The .J01 bank is a plain file. It shares the status and export state, but its details use the
  // generic SysEx wording and a "Likely" type.
  EXPECT_EQ(nameOf(roots[1].kind), "file");
  EXPECT_EQ(roots[1].status, "Voice SysEx ready - ZI2DA77-safe voice bank");
  EXPECT_EQ(nameOf(roots[1].exportState), "sysex-ready");
  const auto details = nodeDetails(roots[1]);
  EXPECT_EQ(details.type, "Likely Yamaha Synthesizer All");
  EXPECT_EQ(details.status, "Yamaha SysEx data found - export available");
  EXPECT_EQ(details.note, "This block can be preserved as Yamaha SysEx data.");
}

}  // namespace
}  // namespace vexmoor
