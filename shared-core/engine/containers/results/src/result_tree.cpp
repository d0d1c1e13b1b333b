/*
 * Builds the browsable result tree from the scanned files, one root per file. An All Data file
 * becomes a container root, and any other file becomes a plain root. For a container,
 * containerItems turns the analysis's shown markers, its SysEx and embedded-MIDI blocks, the
 * decoded song and an optional raw-sequence node into a flat list. groupFolders then sorts that
 * list into up to five folders in kGroups order and sets parent ids and depths: folder 1, item 2.
 * A plain file gets one child, at depth 1, only when a song was decoded. Every node id starts with
 * a kind prefix and holds the tree id, which buildResultTree keeps unique when file ids repeat.
 */
#include "vexmoor/containers/result_tree.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "vexmoor/common/json_text.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {
namespace {

constexpr const char* kVoiceBankStatus = "Voice SysEx ready - ZI2DA77-safe voice bank";
constexpr const char* kSequenceStatus = "Native Yamaha sequence found - MIDI conversion pending";
constexpr const char* kCandidateStatus = "Sound/system data candidate";

// One marker that becomes a node, with the name, kind, status and export state that node gets.
struct ShownMarker {
  std::string_view marker;
  const char* name;
  NodeKind kind;
  const char* status;
  ExportState exportState;
};

// The markers that become nodes of a container; other hits only shape the
// block estimates.
constexpr std::array<ShownMarker, 11> kShownMarkers = {{
    {"SY80 ALL", "All Data Header", NodeKind::allDataHeader, "Found", ExportState::rawReady},
    {"SY80_SEQALL", "Sequencer All Header/Table", NodeKind::sequencerHeader, kSequenceStatus, ExportState::midiPending},
    {"SY1 SEQALL", "Sequencer All Data", NodeKind::sequencerHeader, kSequenceStatus, ExportState::midiPending},
    {"SY1_SEQALL", "Sequencer All Data", NodeKind::sequencerHeader, kSequenceStatus, ExportState::midiPending},
    {"COM-KSEQ", "KSEQ Sequence Container", NodeKind::sequenceContainer, kSequenceStatus, ExportState::midiPending},
    {"KSEQ", "KSEQ Sequence Data", NodeKind::sequencePayload, kSequenceStatus, ExportState::midiPending},
    {"SY1_SEQ", "Native Yamaha Sequence Payload", NodeKind::sequencePayload, kSequenceStatus, ExportState::midiPending},
    {"VOICE", "Voice Data Candidate", NodeKind::voiceData, kCandidateStatus, ExportState::rawReady},
    {"MULTI", "Multi/Performance Data Candidate", NodeKind::multiData, kCandidateStatus, ExportState::rawReady},
    {"SYSTEM", "System Setup Candidate", NodeKind::systemData, kCandidateStatus, ExportState::rawReady},
    {"SONG", "Song Name / Song Marker Candidate", NodeKind::rawBlock, "Found", ExportState::rawReady},
}};

// One group folder. key goes into the folder's id. folderStatusCell finds statusCell by matching
// the folder's status text.
struct Group {
  const char* key;
  const char* name;
  const char* status;
  const char* statusCell;  // the status as the table's narrow cell shows it
  ExportState exportState;
};

// The position in this array is the index groupOf returns (0 songs, 1 SysEx, 2 sounds, 3 system, 4
// technical) and also the order of the folders under a container.
constexpr std::array<Group, 5> kGroups = {{
    {"songs", "Songs / Sequences", "Sequence data found", "Sequence", ExportState::midiPending},
    {"sysex", "SysEx", "Yamaha SysEx data found", "Yamaha SysEx", ExportState::sysexReady},
    {"sounds", "Voices / Sounds", "Sound/voice data candidates found", "Sound/voice data candidates found",
     ExportState::rawReady},
    {"system", "System / Setup", "System/setup data candidates found", "System/setup data candidates found",
     ExportState::rawReady},
    {"technical", "Technical / Raw Blocks", "Technical/raw Yamaha data preserved",
     "Technical/raw Yamaha data preserved", ExportState::rawReady},
}};

// Exact, case-sensitive match. Null means the hit gets no node.
const ShownMarker* shownMarker(std::string_view marker) {
  for (const auto& shown : kShownMarkers) {
    if (shown.marker == marker) return &shown;
  }
  return nullptr;
}

// The sequence test comes first, so a rawBlock carrying the "SONG" marker goes to Songs rather
// than Technical. Embedded MIDI, raw blocks and any other kind fall to Technical.
std::size_t groupOf(const ResultNode& node) {
  if (isSequenceNode(node)) return 0;
  if (node.kind == NodeKind::sysex) return 1;
  if (node.kind == NodeKind::voiceData || node.kind == NodeKind::multiData) return 2;
  if (node.kind == NodeKind::systemData) return 3;
  return 4;
}

// Orders the Songs folder by kind of item before offset: decoded song, then SONG marker, then
// headers, containers and payloads. So a KSEQ at offset 10 comes after a COM-KSEQ at offset 500.
int sequenceRank(const ResultNode& node) {
  if (node.kind == NodeKind::song) return 0;
  const std::string marker = node.marker.value_or("");
  if (marker == "SONG") return 1;
  if (marker == "SY80_SEQALL") return 2;
  if (marker == "SY1 SEQALL" || marker == "SY1_SEQALL") return 3;
  if (marker == "COM-KSEQ") return 4;
  if (marker == "KSEQ") return 5;
  if (marker == "SY1_SEQ") return 6;
  if (node.kind == NodeKind::rawBlock) return 7;
  return 8;
}

// Ascending offset; nodes without an offset after all others.
bool offsetBefore(const ResultNode& a, const ResultNode& b) {
  // When either offset is missing, the result is true only if a has one and b does not. Two
  // missing offsets compare equal, so the stable sort keeps their order.
  if (!a.offset || !b.offset) return a.offset.has_value() && !b.offset.has_value();
  return *a.offset < *b.offset;
}

// Pads with leading zeros to three digits: 7 gives "007", while 1234 stays "1234".
std::string threeDigits(std::size_t n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

// The decoded song of a file: its name, tracks and length in bars.
ResultNode songNode(const ScannedFile& file, const std::string& treeId) {
  // Needs file.song to be set. Confidence is "confirmed" only when the decoder used no unverified
  // rules.
  const SongFacts& song = *file.song;
  ResultNode node;
  node.id = "song:" + treeId;
  node.name = song.name.empty() ? "Untitled song" : song.name;
  node.kind = NodeKind::song;
  node.sourceFile = file.path;
  node.offset = song.blockOffset;
  node.typeLabel = "Yamaha song";
  node.status = "Song " + songOutcomeText(song) + " - " + songSizeText(song);
  node.exportState = ExportState::midiReady;
  node.confidence = song.unverifiedRules.empty() ? "confirmed" : "likely";
  node.song = song;
  return node;
}

// Needs containerAnalysis to be set; containerNode checks this before calling. Items come out
// unparented, and groupFolders sets their parents.
std::vector<ResultNode> containerItems(const ScannedFile& file, const std::string& treeId) {
  std::vector<ResultNode> items;
  if (file.song) items.push_back(songNode(file, treeId));
  const auto& analysis = *file.containerAnalysis;
  bool midiPending = false;
  std::size_t markerIndex = 0;
  for (const auto& hit : analysis.markers) {
    const auto* shown = shownMarker(hit.marker);
    if (shown == nullptr) continue;
    ResultNode node;
    // The running index keeps two hits with the same offset and marker apart in their ids.
    node.id = "marker:" + treeId + ":" + std::to_string(hit.offset) + ":" + hit.marker + ":" +
              std::to_string(markerIndex++);
    node.name = shown->name;
    node.kind = shown->kind;
    node.status = shown->status;
    node.exportState = shown->exportState;
    node.marker = hit.marker;
    node.sourceFile = file.path;
    node.offset = hit.offset;
    node.typeLabel = hit.marker;
    node.confidence = "likely";
    // Remembers whether any sequence marker was shown, which decides the raw-sequence node below.
    midiPending = midiPending || node.exportState == ExportState::midiPending;
    items.push_back(std::move(node));
  }
  std::size_t blockIndex = 0;
  for (const auto& block : analysis.blocks) {
    const bool sysex = block.type == BlockType::yamahaSysex;
    // Only SysEx and embedded Standard MIDI blocks become nodes.
    if (!sysex && block.type != BlockType::embeddedStandardMidi) continue;
    ResultNode node;
    node.id = "block:" + treeId + ":" + std::to_string(block.offset) + ":" + std::string(nameOf(block.type)) + ":" +
              std::to_string(blockIndex);
    // The index counts kept blocks of both types, and ids use it before the increment while names
    // use it after. So if an embedded MIDI block comes first, the first SysEx block has an id
    // ending ":1" and is named "Yamaha SysEx Block 002".
    ++blockIndex;
    if (sysex) {
      node.name = "Yamaha SysEx Block " + threeDigits(blockIndex);
      node.kind = NodeKind::sysex;
      node.status = "Yamaha SysEx data found - export available";
      node.exportState = ExportState::sysexReady;
    } else {
      node.name = "Standard MIDI File";
      node.kind = NodeKind::embeddedMidi;
      node.status = "Embedded Standard MIDI found - export available";
      node.exportState = ExportState::midiReady;
    }
    node.marker = block.marker;
    node.sourceFile = file.path;
    node.offset = block.offset;
    node.length = block.length;
    node.typeLabel = block.marker.empty() ? std::string(nameOf(block.type)) : block.marker;
    node.confidence = jsNumberText(block.confidence);
    node.block = block;
    items.push_back(std::move(node));
  }
  // This node has no offset and no sequence kind, so groupOf puts it in the Technical folder.
  if (midiPending) {
    ResultNode node;
    node.id = "raw-sequence:" + treeId;
    node.name = "Raw Extracted Sequence Blocks";
    node.kind = NodeKind::rawBlock;
    node.sourceFile = file.path;
    node.typeLabel = "raw sequence";
    node.status = "Raw sequence block saved for future decoder";
    node.exportState = ExportState::rawReady;
    node.confidence = "likely";
    items.push_back(std::move(node));
  }
  return items;
}

// Takes the items by value and moves them into their groups. A group with no items gets no folder,
// and a folder's size is its child count.
std::vector<ResultNode> groupFolders(std::vector<ResultNode> items, const ScannedFile& file,
                                     const std::string& treeId, const std::string& containerId) {
  std::array<std::vector<ResultNode>, kGroups.size()> grouped;
  for (auto& item : items) grouped[groupOf(item)].push_back(std::move(item));
  std::stable_sort(grouped[0].begin(), grouped[0].end(), [](const ResultNode& a, const ResultNode& b) {
    const int rankA = sequenceRank(a), rankB = sequenceRank(b);
    if (rankA != rankB) return rankA < rankB;
    return offsetBefore(a, b);
  });
  // The stable sort keeps the analysis order for items at equal offsets.
  for (std::size_t g = 1; g < grouped.size(); ++g) std::stable_sort(grouped[g].begin(), grouped[g].end(), offsetBefore);

  std::vector<ResultNode> folders;
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    if (grouped[g].empty()) continue;
    ResultNode folder;
    folder.id = "group:" + treeId + ":" + kGroups[g].key;
    folder.parentId = containerId;
    folder.name = kGroups[g].name;
    folder.kind = NodeKind::folder;
    folder.sourceFile = file.path;
    folder.size = grouped[g].size();
    folder.typeLabel = "Folder";
    folder.status = kGroups[g].status;
    folder.exportState = kGroups[g].exportState;
    folder.depth = 1;
    for (auto& child : grouped[g]) {
      child.parentId = folder.id;
      child.depth = 2;
    }
    folder.children = std::move(grouped[g]);
    folders.push_back(std::move(folder));
  }
  return folders;
}

// Folders are recognised by name here.
bool hasFolder(const std::vector<ResultNode>& folders, std::string_view name) {
  return std::any_of(folders.begin(), folders.end(), [&](const ResultNode& f) { return f.name == name; });
}

constexpr const char* kDamagedStatus = " / Damaged on the disk image";
constexpr const char* kRecoveredStatus = " / Recovered: deleted on the disk image";

// What reading it out of a disk image adds to a file's status.
std::string imageStatus(const ScannedFile& file) {
  // The recovered text comes before the damaged text. Both are appended when both hold, and
  // neither gives the empty text.
  return std::string(isRecoveredImageFile(file) ? kRecoveredStatus : "") + (isDamagedImageFile(file) ? kDamagedStatus : "");
}

ResultNode containerNode(const ScannedFile& file, const std::string& treeId) {
  ResultNode node;
  node.id = "container:" + treeId;
  node.name = file.name;
  node.kind = NodeKind::container;
  node.sourceFile = file.path;
  node.size = file.size;
  node.typeLabel = "Yamaha SY All Data container";
  node.confidence = std::string(nameOf(file.detection.confidence));
  // children is set on both branches, so the hasFolder calls below can dereference it. Without
  // analysis the container simply has no folders.
  node.children = file.containerAnalysis ? groupFolders(containerItems(file, treeId), file, treeId, node.id)
                                         : std::vector<ResultNode>{};
  const bool voiceBank = isVoiceBankFile(file);
  node.exportState = voiceBank ? ExportState::sysexReady : ExportState::rescueReady;
  // A voice bank's status replaces the "opened" text and its folder notes. The song and image
  // suffixes are added in both cases.
  if (voiceBank) {
    node.status = kVoiceBankStatus;
  } else {
    node.status = "Yamaha All Data container - opened";
    if (hasFolder(*node.children, "Songs / Sequences")) node.status += " / Sequence found";
    if (hasFolder(*node.children, "SysEx")) node.status += " / SysEx found";
  }
  if (file.song) node.status += " / Song decoded";
  node.status += imageStatus(file);
  node.file = file;
  return node;
}

ResultNode plainFileNode(const ScannedFile& file, const std::string& treeId) {
  ResultNode node;
  node.id = "file:" + treeId;
  node.name = file.name;
  node.kind = NodeKind::file;
  node.sourceFile = file.path;
  node.size = file.size;
  node.typeLabel = file.detection.label;
  node.confidence = std::string(nameOf(file.detection.confidence));
  const bool voiceBank = isVoiceBankFile(file);
  if (voiceBank) {
    node.status = kVoiceBankStatus;
  } else {
    node.status = file.detection.unsupported ? "Not convertible yet" : "Found";
  }
  // The first matching case decides the export state: a voice bank wins over the detected MIDI or
  // SysEx type, and raw preservation comes last.
  if (voiceBank) {
    node.exportState = ExportState::sysexReady;
  } else if (file.detection.type == DetectionType::midi) {
    node.exportState = ExportState::midiReady;
  } else if (file.detection.type == DetectionType::sysex) {
    node.exportState = ExportState::sysexReady;
  } else if (file.detection.supportedExport == SupportedExport::rawPreservation) {
    node.exportState = ExportState::rawReady;
  } else {
    node.exportState = ExportState::none;
  }
  if (file.song) {
    // The song is what the file is now: its MIDI file is ready.
    ResultNode song = songNode(file, treeId);
    song.parentId = node.id;
    song.depth = 1;
    // The song's status and state replace the file's own. The image suffix is still appended after
    // this.
    node.status = song.status;
    node.exportState = song.exportState;
    node.children = std::vector<ResultNode>{std::move(song)};
  }
  node.status += imageStatus(file);
  node.file = file;
  return node;
}

}  // namespace

bool isSequenceNode(const ResultNode& node) {
  return node.kind == NodeKind::sequencerHeader || node.kind == NodeKind::sequenceContainer ||
         node.kind == NodeKind::sequencePayload || node.kind == NodeKind::song || node.marker == "SONG";
}

std::vector<const ResultNode*> leavesOf(const ResultNode& node) {
  // A node whose children vector is present but empty counts as a leaf too. The recursion keeps
  // the leaves in left-to-right order.
  if (!node.children || node.children->empty()) return {&node};
  std::vector<const ResultNode*> leaves;
  for (const auto& child : *node.children) {
    const auto below = leavesOf(child);
    leaves.insert(leaves.end(), below.begin(), below.end());
  }
  return leaves;
}

std::string folderStatusCell(const ResultNode& folder) {
  for (const Group& group : kGroups) {
    // Example: "Sequence data found" gives "Sequence".
    if (folder.status == group.status) return group.statusCell;
  }
  return folder.status;
}

std::string rootNodeId(const ScannedFile& file) {
  // Uses the file's own id, not the "#n" tree id, so for a repeated id it names the first root
  // built for that id.
  return (file.detection.type == DetectionType::allData ? "container:" : "file:") + file.id;
}

std::vector<ResultNode> buildResultTree(const std::vector<ScannedFile>& files) {
  std::map<std::string, int> timesSeen;
  std::vector<ResultNode> roots;
  roots.reserve(files.size());
  for (const auto& file : files) {
    // Counts each id as it comes. Ids a, b, a give tree ids "a", "b" and "a#2".
    const int seen = ++timesSeen[file.id];
    const std::string treeId = seen == 1 ? file.id : file.id + "#" + std::to_string(seen);
    const bool container = file.detection.type == DetectionType::allData;
    roots.push_back(container ? containerNode(file, treeId) : plainFileNode(file, treeId));
  }
  return roots;
}

}  // namespace vexmoor
