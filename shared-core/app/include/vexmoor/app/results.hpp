#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/result.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// The browsable result tree of a loaded source and its views. Built once per
// load from the ScannedFile records; every view is answered from it.
namespace vexmoor::app {

// A row of the tree as shown: the node without its subtree, whether it has
// one, and the short texts of its cells.
struct ResultRow {
  ResultNode node;
  bool hasChildren = false;
  RowCells cells;
};

template <class V, FieldsOf<ResultRow> R>
void fields(V& v, R& r) {
  v.inlined(r.node);
  v.field("hasChildren", r.hasChildren);
  v.field("cells", r.cells);
}

// A row of the browser table as drawn: its cells' texts and their
// tooltips, without the node's records (its file, block and song), which
// make a whole list of ResultRows many times larger than what is drawn.
struct TableRow {
  std::string id;
  std::string name;
  NodeKind kind = NodeKind::unknown;
  int depth = 0;
  std::optional<std::uint64_t> length;
  std::optional<std::uint64_t> size;
  std::string status;
  bool hasChildren = false;
  RowCells cells;
  RowSummary summary;
};

template <class V, FieldsOf<TableRow> R>
void fields(V& v, R& r) {
  v.field("id", r.id);
  v.field("name", r.name);
  v.field("kind", r.kind);
  v.field("depth", r.depth);
  v.field("length", r.length);
  v.field("size", r.size);
  v.field("status", r.status);
  v.field("hasChildren", r.hasChildren);
  v.field("cells", r.cells);
  v.field("summary", r.summary);
}

// The ids expanded after a load (none today).
using vexmoor::initialExpandedIds;

class Results {
 public:
  // From the ScannedFile records in source order.
  explicit Results(const std::vector<ScannedFile>& files);
  Results(Results&&) noexcept;
  Results& operator=(Results&&) noexcept;
  ~Results();

  // The root ResultNodes with their subtrees.
  const std::vector<ResultNode>& roots() const;
  // The nine sidebar CategoryItems.
  const std::vector<CategoryItem>& categories() const;
  // The node selected after a load: the first file's root id, if any.
  const std::optional<std::string>& initialSelection() const;
  // The rows shown for a category with the expanded ids; an unknown
  // category fails.
  Result<std::vector<ResultRow>> visibleRows(std::string_view categoryKey, const ExpandedIds& expandedIds) const;
  // Of those rows, the ones right after the node with the id: its visible
  // descendants while it is expanded, none otherwise. Asks only the node's
  // own root, so an expand costs the rows it opens, not the whole list.
  Result<std::vector<ResultRow>> visibleRowsBelow(std::string_view categoryKey, std::string_view id,
                                                  const ExpandedIds& expandedIds) const;
  // The same two lists as TableRows, the form the browser table draws.
  Result<std::vector<TableRow>> tableRows(std::string_view categoryKey, const ExpandedIds& expandedIds) const;
  Result<std::vector<TableRow>> tableRowsBelow(std::string_view categoryKey, std::string_view id,
                                               const ExpandedIds& expandedIds) const;
  // The node (with its subtree), its NodeDetails and RowSummary; nothing
  // for an unknown id.
  const ResultNode* node(std::string_view id) const;
  std::optional<NodeDetails> nodeDetails(std::string_view id) const;
  std::optional<RowSummary> rowSummary(std::string_view id) const;
  // The note the selection panel shows for a file (by its ScannedFile id)
  // when no node is selected, in "en" or "ru"; "" for an unknown id.
  std::string fileNote(std::string_view fileId, std::string_view language) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

}  // namespace vexmoor::app
