#pragma once

#include <set>
#include <string>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/containers/result_tree.hpp"

namespace vexmoor {

struct CategoryItem {
  std::string key;
  std::string label;
  std::string count;
};

using ExpandedIds = std::set<std::string>;

template <class V, FieldsOf<CategoryItem> R>
void fields(V& v, R& r) {
  v.field("key", r.key);
  v.field("label", r.label);
  v.field("count", r.count);
}

// The nine sidebar categories with their counts over the tree's leaves.
std::vector<CategoryItem> categoryItems(const std::vector<ResultNode>& roots);

// The tree as shown under one category: "all" unchanged, "containers" the
// roots without children, any other key the matching nodes with their
// subtrees and the nodes leading to them.
std::vector<ResultNode> filterTree(const std::vector<ResultNode>& roots, const std::string& categoryKey);

// Depth-first, pre-order: a node, then its children when its id is
// expanded. The pointers point into `roots`.
std::vector<const ResultNode*> visibleRows(const std::vector<ResultNode>& roots, const ExpandedIds& expandedIds);

// The rows visibleRows lists right after the node with the id: its visible
// descendants while it is expanded, none when it is closed or no node has the
// id. The pointers point into `roots`.
std::vector<const ResultNode*> visibleRowsBelow(const std::vector<ResultNode>& roots, const std::string& id,
                                                const ExpandedIds& expandedIds);

// The first node with the id in depth-first pre-order; null when none.
// The pointer points into `roots`.
const ResultNode* findNode(const std::vector<ResultNode>& roots, const std::string& id);
// The same within one node's subtree, the node included.
const ResultNode* findNode(const ResultNode& root, const std::string& id);

// After a source is loaded or refreshed nothing is expanded.
ExpandedIds initialExpandedIds();

}  // namespace vexmoor
