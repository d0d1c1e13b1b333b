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
constexpr const char* kSongKind = "song";

struct ShownMarker {
  std::string_view marker;
  const char* name;
  const char* kind;
  const char* status;
  const char* exportState;
};

// The markers that become nodes of a container; other hits only shape the
// block estimates.
constexpr std::array<ShownMarker, 11> kShownMarkers = {{
    {"SY80 ALL", "All Data Header", "all-data-header", "Found", "raw-ready"},
    {"SY80_SEQALL", "Sequencer All Header/Table", "sequencer-header", kSequenceStatus, "midi-pending"},
    {"SY1 SEQALL", "Sequencer All Data", "sequencer-header", kSequenceStatus, "midi-pending"},
    {"SY1_SEQALL", "Sequencer All Data", "sequencer-header", kSequenceStatus, "midi-pending"},
    {"COM-KSEQ", "KSEQ Sequence Container", "sequence-container", kSequenceStatus, "midi-pending"},
    {"KSEQ", "KSEQ Sequence Data", "sequence-payload", kSequenceStatus, "midi-pending"},
    {"SY1_SEQ", "Native Yamaha Sequence Payload", "sequence-payload", kSequenceStatus, "midi-pending"},
    {"VOICE", "Voice Data Candidate", "voice-data", kCandidateStatus, "raw-ready"},
    {"MULTI", "Multi/Performance Data Candidate", "multi-data", kCandidateStatus, "raw-ready"},
    {"SYSTEM", "System Setup Candidate", "system-data", kCandidateStatus, "raw-ready"},
    {"SONG", "Song Name / Song Marker Candidate", "raw-block", "Found", "raw-ready"},
}};

struct Group {
  const char* key;
  const char* name;
  const char* status;
  const char* statusCell;  // the status as the table's narrow cell shows it
  const char* exportState;
};

constexpr std::array<Group, 5> kGroups = {{
    {"songs", "Songs / Sequences", "Sequence data found", "Sequence", "midi-pending"},
    {"sysex", "SysEx", "Yamaha SysEx data found", "Yamaha SysEx", "sysex-ready"},
    {"sounds", "Voices / Sounds", "Sound/voice data candidates found", "Sound/voice data candidates found",
     "raw-ready"},
    {"system", "System / Setup", "System/setup data candidates found", "System/setup data candidates found",
     "raw-ready"},
    {"technical", "Technical / Raw Blocks", "Technical/raw Yamaha data preserved",
     "Technical/raw Yamaha data preserved", "raw-ready"},
}};

const ShownMarker* shownMarker(std::string_view marker) {
  for (const auto& shown : kShownMarkers) {
    if (shown.marker == marker) return &shown;
  }
  return nullptr;
}

std::size_t groupOf(const ResultNode& node) {
  if (isSequenceNode(node)) return 0;
  if (node.kind == "sysex") return 1;
  if (node.kind == "voice-data" || node.kind == "multi-data") return 2;
  if (node.kind == "system-data") return 3;
  return 4;
}

int sequenceRank(const ResultNode& node) {
  if (node.kind == kSongKind) return 0;
  const std::string marker = node.marker.value_or("");
  if (marker == "SONG") return 1;
  if (marker == "SY80_SEQALL") return 2;
  if (marker == "SY1 SEQALL" || marker == "SY1_SEQALL") return 3;
  if (marker == "COM-KSEQ") return 4;
  if (marker == "KSEQ") return 5;
  if (marker == "SY1_SEQ") return 6;
  if (node.kind == "raw-block") return 7;
  return 8;
}

// Ascending offset; nodes without an offset after all others.
bool offsetBefore(const ResultNode& a, const ResultNode& b) {
  if (!a.offset || !b.offset) return a.offset.has_value() && !b.offset.has_value();
  return *a.offset < *b.offset;
}

std::string threeDigits(std::size_t n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

// The decoded song of a file: its name, tracks and length in bars.
ResultNode songNode(const ScannedFile& file, const std::string& treeId) {
  const SongFacts& song = *file.song;
  ResultNode node;
  node.id = "song:" + treeId;
  node.name = song.name.empty() ? "Untitled song" : song.name;
  node.kind = kSongKind;
  node.sourceFile = file.path;
  node.offset = song.blockOffset;
  node.typeLabel = "Yamaha song";
  node.status = "Song " + songOutcomeText(song) + " - " + songSizeText(song);
  node.exportState = "midi-ready";
  node.confidence = song.unverifiedRules.empty() ? "confirmed" : "likely";
  node.song = song;
  return node;
}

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
    midiPending = midiPending || node.exportState == "midi-pending";
    items.push_back(std::move(node));
  }
  std::size_t blockIndex = 0;
  for (const auto& block : analysis.blocks) {
    const bool sysex = block.type == "yamaha-sysex";
    if (!sysex && block.type != "embedded-standard-midi") continue;
    ResultNode node;
    node.id = "block:" + treeId + ":" + std::to_string(block.offset) + ":" + block.type + ":" +
              std::to_string(blockIndex);
    ++blockIndex;
    if (sysex) {
      node.name = "Yamaha SysEx Block " + threeDigits(blockIndex);
      node.kind = "sysex";
      node.status = "Yamaha SysEx data found - export available";
      node.exportState = "sysex-ready";
    } else {
      node.name = "Standard MIDI File";
      node.kind = "embedded-midi";
      node.status = "Embedded Standard MIDI found - export available";
      node.exportState = "midi-ready";
    }
    node.marker = block.marker;
    node.sourceFile = file.path;
    node.offset = block.offset;
    node.length = block.length;
    node.typeLabel = block.marker.empty() ? block.type : block.marker;
    node.confidence = jsNumberText(block.confidence);
    node.block = block;
    items.push_back(std::move(node));
  }
  if (midiPending) {
    ResultNode node;
    node.id = "raw-sequence:" + treeId;
    node.name = "Raw Extracted Sequence Blocks";
    node.kind = "raw-block";
    node.sourceFile = file.path;
    node.typeLabel = "raw sequence";
    node.status = "Raw sequence block saved for future decoder";
    node.exportState = "raw-ready";
    node.confidence = "likely";
    items.push_back(std::move(node));
  }
  return items;
}

std::vector<ResultNode> groupFolders(std::vector<ResultNode> items, const ScannedFile& file,
                                     const std::string& treeId, const std::string& containerId) {
  std::array<std::vector<ResultNode>, kGroups.size()> grouped;
  for (auto& item : items) grouped[groupOf(item)].push_back(std::move(item));
  std::stable_sort(grouped[0].begin(), grouped[0].end(), [](const ResultNode& a, const ResultNode& b) {
    const int rankA = sequenceRank(a), rankB = sequenceRank(b);
    if (rankA != rankB) return rankA < rankB;
    return offsetBefore(a, b);
  });
  for (std::size_t g = 1; g < grouped.size(); ++g) std::stable_sort(grouped[g].begin(), grouped[g].end(), offsetBefore);

  std::vector<ResultNode> folders;
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    if (grouped[g].empty()) continue;
    ResultNode folder;
    folder.id = "group:" + treeId + ":" + kGroups[g].key;
    folder.parentId = containerId;
    folder.name = kGroups[g].name;
    folder.kind = "folder";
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

bool hasFolder(const std::vector<ResultNode>& folders, std::string_view name) {
  return std::any_of(folders.begin(), folders.end(), [&](const ResultNode& f) { return f.name == name; });
}

constexpr const char* kDamagedStatus = " / Damaged on the disk image";
constexpr const char* kRecoveredStatus = " / Recovered: deleted on the disk image";

// What reading it out of a disk image adds to a file's status.
std::string imageStatus(const ScannedFile& file) {
  return std::string(isRecoveredImageFile(file) ? kRecoveredStatus : "") + (isDamagedImageFile(file) ? kDamagedStatus : "");
}

ResultNode containerNode(const ScannedFile& file, const std::string& treeId) {
  ResultNode node;
  node.id = "container:" + treeId;
  node.name = file.name;
  node.kind = "container";
  node.sourceFile = file.path;
  node.size = file.size;
  node.typeLabel = "Yamaha SY All Data container";
  node.confidence = std::string(nameOf(file.detection.confidence));
  node.children = file.containerAnalysis ? groupFolders(containerItems(file, treeId), file, treeId, node.id)
                                         : std::vector<ResultNode>{};
  const bool voiceBank = isVoiceBankFile(file);
  node.exportState = voiceBank ? "sysex-ready" : "rescue-ready";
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
  node.kind = "file";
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
  if (voiceBank) {
    node.exportState = "sysex-ready";
  } else if (file.detection.type == DetectionType::midi) {
    node.exportState = "midi-ready";
  } else if (file.detection.type == DetectionType::sysex) {
    node.exportState = "sysex-ready";
  } else if (file.detection.supportedExport == SupportedExport::rawPreservation) {
    node.exportState = "raw-ready";
  } else {
    node.exportState = "none";
  }
  if (file.song) {
    // The song is what the file is now: its MIDI file is ready.
    ResultNode song = songNode(file, treeId);
    song.parentId = node.id;
    song.depth = 1;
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
  return node.kind == "sequencer-header" || node.kind == "sequence-container" || node.kind == "sequence-payload" ||
         node.kind == kSongKind || node.marker == "SONG";
}

std::vector<const ResultNode*> leavesOf(const ResultNode& node) {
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
    if (folder.status == group.status) return group.statusCell;
  }
  return folder.status;
}

std::string rootNodeId(const ScannedFile& file) {
  return (file.detection.type == DetectionType::allData ? "container:" : "file:") + file.id;
}

std::vector<ResultNode> buildResultTree(const std::vector<ScannedFile>& files) {
  std::map<std::string, int> timesSeen;
  std::vector<ResultNode> roots;
  roots.reserve(files.size());
  for (const auto& file : files) {
    const int seen = ++timesSeen[file.id];
    const std::string treeId = seen == 1 ? file.id : file.id + "#" + std::to_string(seen);
    const bool container = file.detection.type == DetectionType::allData;
    roots.push_back(container ? containerNode(file, treeId) : plainFileNode(file, treeId));
  }
  return roots;
}

}  // namespace vexmoor
