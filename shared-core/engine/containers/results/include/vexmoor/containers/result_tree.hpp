#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// What a node of the tree stands for.
enum class NodeKind : std::uint8_t {
  file,
  container,
  folder,
  allDataHeader,
  sequencerHeader,
  sequenceContainer,
  sequencePayload,
  voiceData,
  multiData,
  systemData,
  rawBlock,
  sysex,
  embeddedMidi,
  song,
  unknown,
};
inline constexpr std::string_view kNodeKindNames[] = {
    "file",       "container",  "folder",    "all-data-header", "sequencer-header",
    "sequence-container", "sequence-payload", "voice-data", "multi-data", "system-data",
    "raw-block",  "sysex",      "embedded-midi", "song",       "unknown"};
constexpr std::span<const std::string_view> enumNames(NodeKind) { return kNodeKindNames; }

// What a node can be exported as now.
enum class ExportState : std::uint8_t { midiReady, sysexReady, rawReady, midiPending, rescueReady, none };
inline constexpr std::string_view kExportStateNames[] = {"midi-ready",   "sysex-ready",  "raw-ready",
                                                         "midi-pending", "rescue-ready", "none"};
constexpr std::span<const std::string_view> enumNames(ExportState) { return kExportStateNames; }

// One row of the browsable result tree: a file, a container, a group folder,
// a marker or block found inside a container, or the decoded song of a file.
struct ResultNode {
  std::string id;  // unique within one tree
  std::optional<std::string> parentId;
  std::string name;
  NodeKind kind = NodeKind::unknown;
  std::optional<std::string> marker;
  std::string sourceFile;
  std::optional<std::uint64_t> offset;
  std::optional<std::uint64_t> length;
  std::optional<std::uint64_t> size;  // file size for roots, child count for folders
  std::string typeLabel;
  std::string status;
  ExportState exportState = ExportState::none;
  std::optional<std::string> confidence;
  int depth = 0;
  std::optional<ScannedFile> file;      // roots only
  std::optional<ContainerBlock> block;  // block nodes only
  std::optional<SongFacts> song;        // song nodes only
  std::optional<std::vector<ResultNode>> children;
};

template <class V, FieldsOf<ResultNode> R>
void fields(V& v, R& r) {
  v.field("id", r.id);
  v.field("parentId", r.parentId);
  v.field("name", r.name);
  v.field("kind", r.kind);
  v.field("marker", r.marker);
  v.field("sourceFile", r.sourceFile);
  v.field("offset", r.offset);
  v.field("length", r.length);
  v.field("size", r.size);
  v.field("typeLabel", r.typeLabel);
  v.field("status", r.status);
  v.field("exportState", r.exportState);
  v.field("confidence", r.confidence);
  v.field("depth", r.depth);
  v.field("file", r.file);
  v.field("block", r.block);
  v.field("song", r.song);
  v.field("children", r.children);
}

// One root per file, in list order. A file whose id repeats an earlier
// file's id is written "{id}#{n}" (n = 2, 3, …) in its nodes' ids, so that
// every id stays unique within the tree.
std::vector<ResultNode> buildResultTree(const std::vector<ScannedFile>& files);

// A folder's status as the table's narrow cell shows it ("Sequence" for
// "Sequence data found"); a status no folder has, as it is.
std::string folderStatusCell(const ResultNode& folder);

// "container:{id}" for an All Data file, else "file:{id}".
std::string rootNodeId(const ScannedFile& file);

// Kinds of the nodes that stand for sequence data (a decoded song among
// them), or the "SONG" marker.
bool isSequenceNode(const ResultNode& node);

// The leaves below a node, left to right; a node without children is its
// own only leaf. The pointers point into `node`.
std::vector<const ResultNode*> leavesOf(const ResultNode& node);

}  // namespace vexmoor
