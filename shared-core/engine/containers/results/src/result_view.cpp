/*
 * Turns result trees into what a results list shows: per-category counts, a tree filtered to one
 * category, and the flat rows of expanded nodes. Row and lookup functions return pointers into the
 * given roots, so those roots must outlive the returned vectors and stay unchanged while they are
 * used. Starting from initialExpandedIds, every node is collapsed and visibleRows lists only the
 * roots.
 */
#include "vexmoor/containers/result_view.hpp"

#include <functional>

namespace vexmoor {
namespace {

bool isSoundKind(const ResultNode& node) {
  return node.kind == NodeKind::voiceData || node.kind == NodeKind::multiData;
}

// A node joins a category by its kind or export state, or by a folder name alone; a key not tested
// here matches nothing.
bool matchesCategory(const ResultNode& node, const std::string& key) {
  if (key == "sequences") return node.name == "Songs / Sequences" || isSequenceNode(node);
  if (key == "sysex") return node.name == "SysEx" || node.kind == NodeKind::sysex;
  if (key == "sounds") return node.name == "Voices / Sounds" || isSoundKind(node);
  if (key == "midi-ready") return node.exportState == ExportState::midiReady;
  if (key == "midi-pending") return node.exportState == ExportState::midiPending || node.name == "Songs / Sequences";
  if (key == "raw") {
    return node.name == "Technical / Raw Blocks" || node.exportState == ExportState::rawReady ||
           node.kind == NodeKind::rawBlock;
  }
  if (key == "unknown") return node.kind == NodeKind::unknown;
  return false;
}

// Keeps a matching node whole with all its descendants; otherwise keeps it only as a path to
// matching descendants, pruned to those. Example: a folder of three children where one matches
// becomes a copy holding that one child, with size 1.
std::optional<ResultNode> filterNode(const ResultNode& node, const std::string& key) {
  if (matchesCategory(node, key)) return node;
  if (!node.children) return std::nullopt;
  std::vector<ResultNode> kept;
  for (const auto& child : *node.children) {
    if (auto filtered = filterNode(child, key)) kept.push_back(std::move(*filtered));
  }
  if (kept.empty()) return std::nullopt;
  ResultNode copy = node;
  // A folder's size is its child count: under a filter, the children still listed.
  if (node.kind == NodeKind::folder) copy.size = kept.size();
  copy.children = std::move(kept);
  return copy;
}

// Pre-order: the node first, then its children only when its id is expanded, so a collapsed node
// hides its whole subtree even when descendants are expanded.
void appendVisible(const ResultNode& node, const ExpandedIds& expandedIds, std::vector<const ResultNode*>& rows) {
  rows.push_back(&node);
  if (!node.children || expandedIds.count(node.id) == 0) return;
  for (const auto& child : *node.children) appendVisible(child, expandedIds, rows);
}

// Depth-first, pre-order, so with duplicate ids the earliest node wins.
const ResultNode* findIn(const ResultNode& node, const std::string& id) {
  if (node.id == id) return &node;
  if (!node.children) return nullptr;
  for (const auto& child : *node.children) {
    if (const auto* found = findIn(child, id)) return found;
  }
  return nullptr;
}

}  // namespace

// Counts run over the leavesOf nodes of every root, with container-kind nodes removed, while the
// containers count covers roots only. Example: two container roots and ten other leaves give "2
// containers / 10 items".
std::vector<CategoryItem> categoryItems(const std::vector<ResultNode>& roots) {
  std::vector<const ResultNode*> leaves;
  std::size_t containers = 0;
  for (const auto& root : roots) {
    containers += root.kind == NodeKind::container;
    const auto below = leavesOf(root);
    leaves.insert(leaves.end(), below.begin(), below.end());
  }
  std::erase_if(leaves, [](const ResultNode* leaf) { return leaf->kind == NodeKind::container; });
  // Each predicate's bool adds 0 or 1 to the total.
  const auto count = [&](const std::function<bool(const ResultNode&)>& counted) {
    std::size_t n = 0;
    for (const auto* leaf : leaves) n += counted(*leaf);
    return std::to_string(n);
  };
  return {
      {"all", "All Items",
       std::to_string(containers) + " containers / " + std::to_string(leaves.size()) + " items"},
      {"containers", "Containers", std::to_string(containers)},
      {"sequences", "Songs / Sequences", count(isSequenceNode)},
      {"sysex", "SysEx", count([](const ResultNode& n) { return n.kind == NodeKind::sysex; })},
      {"sounds", "Voices / Sounds", count(isSoundKind)},
      {"midi-ready", "MIDI Ready", count([](const ResultNode& n) { return n.exportState == ExportState::midiReady; })},
      {"midi-pending", "MIDI Pending",
       count([](const ResultNode& n) { return n.exportState == ExportState::midiPending; })},
      {"raw", "Technical / Raw",
       count([](const ResultNode& n) {
         return n.exportState == ExportState::rawReady || n.kind == NodeKind::rawBlock;
       })},
      {"unknown", "Unknown", count([](const ResultNode& n) { return n.kind == NodeKind::unknown; })},
  };
}

std::vector<ResultNode> filterTree(const std::vector<ResultNode>& roots, const std::string& categoryKey) {
  // "all" returns an unfiltered copy of the roots.
  if (categoryKey == "all") return roots;
  std::vector<ResultNode> kept;
  for (const auto& root : roots) {
    // Every root is kept, whatever its kind, stripped of its children so only the top level shows.
    if (categoryKey == "containers") {
      ResultNode bare = root;
      bare.children.reset();
      kept.push_back(std::move(bare));
    } else if (auto filtered = filterNode(root, categoryKey)) {
      kept.push_back(std::move(*filtered));
    }
  }
  return kept;
}

std::vector<const ResultNode*> visibleRows(const std::vector<ResultNode>& roots, const ExpandedIds& expandedIds) {
  std::vector<const ResultNode*> rows;
  for (const auto& root : roots) appendVisible(root, expandedIds, rows);
  return rows;
}

// The rows that expanding the node adds below it, the node itself excluded; empty when the id is
// absent, the node has no child list, or it is collapsed.
std::vector<const ResultNode*> visibleRowsBelow(const std::vector<ResultNode>& roots, const std::string& id,
                                                const ExpandedIds& expandedIds) {
  std::vector<const ResultNode*> rows;
  const ResultNode* node = findNode(roots, id);
  if (!node || !node->children || expandedIds.count(id) == 0) return rows;
  for (const auto& child : *node->children) appendVisible(child, expandedIds, rows);
  return rows;
}

// Roots are searched in order; null when no node has the id.
const ResultNode* findNode(const std::vector<ResultNode>& roots, const std::string& id) {
  for (const auto& root : roots) {
    if (const auto* found = findIn(root, id)) return found;
  }
  return nullptr;
}

const ResultNode* findNode(const ResultNode& root, const std::string& id) { return findIn(root, id); }

ExpandedIds initialExpandedIds() { return {}; }

}  // namespace vexmoor
