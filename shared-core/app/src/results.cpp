#include "vexmoor/app/results.hpp"

#include <algorithm>
#include <unordered_map>

#include "file_note.hpp"
#include "vexmoor/app/messages.hpp"

namespace vexmoor::app {
namespace {

// The node without its subtree: the subtree is set aside while the node is
// copied, and put back, so its nodes stay where they are.
ResultRow rowOf(ResultNode& node) {
  RowCells cells = rowCells(node);
  std::optional<std::vector<ResultNode>> children = std::move(node.children);
  node.children.reset();
  ResultRow row{node, children && !children->empty(), std::move(cells)};
  node.children = std::move(children);
  return row;
}

// The rows lie in `shown`, the caller's own copy of the filtered tree.
std::vector<ResultRow> rowsOf(const std::vector<const ResultNode*>& nodes) {
  std::vector<ResultRow> rows;
  rows.reserve(nodes.size());
  for (const ResultNode* node : nodes) rows.push_back(rowOf(const_cast<ResultNode&>(*node)));
  return rows;
}

// `shown` as the filtered tree has it; the tooltips are the whole tree's
// node's, as rowSummary answers them.
TableRow tableRowOf(const ResultNode& shown, const ResultNode& whole) {
  const bool hasChildren = shown.children && !shown.children->empty();
  return {shown.id,   shown.name,   shown.kind,  shown.depth,     shown.length,
          shown.size, shown.status, hasChildren, rowCells(shown), rowSummary(whole)};
}

Result<void> knownCategory(const std::vector<CategoryItem>& categories, std::string_view categoryKey) {
  const bool known = std::any_of(categories.begin(), categories.end(),
                                 [&](const CategoryItem& item) { return item.key == categoryKey; });
  if (!known) return makeError(ErrorCode::notFound, "categoryKey: no category \"" + std::string(categoryKey) + "\"");
  return {};
}

}  // namespace

struct Results::Tree {
  std::vector<ResultNode> roots;
  std::vector<CategoryItem> categories;
  std::optional<std::string> initialSelection;
  // Every node by id, the first in pre-order when ids repeat, as findNode
  // answers: a table asks for one per row.
  std::unordered_map<std::string_view, const ResultNode*> byId;

  void index(const ResultNode& node) {
    byId.emplace(node.id, &node);
    if (node.children) {
      for (const ResultNode& child : *node.children) index(child);
    }
  }

  // The rows a category shows with `expandedIds` open, made by `make`
  // while the filtered copy they point into lives: the whole list, or with
  // `below` the rows right after that node.
  template <class MakeRows>
  auto shown(std::string_view categoryKey, const ExpandedIds& expandedIds, std::optional<std::string_view> below,
             MakeRows make) const -> Result<decltype(make(std::vector<const ResultNode*>{}))> {
    using Rows = decltype(make(std::vector<const ResultNode*>{}));
    if (const Result<void> known = knownCategory(categories, categoryKey); !known) return known.error();
    const std::string key(categoryKey);
    if (!below) {
      // "all" shows the tree as it is: no filtered copy of every record is made.
      if (key == "all") return make(vexmoor::visibleRows(roots, expandedIds));
      return make(vexmoor::visibleRows(filterTree(roots, key), expandedIds));
    }
    const std::string wanted(*below);
    if (key == "all") return make(vexmoor::visibleRowsBelow(roots, wanted, expandedIds));
    // Filtering keeps the roots' order, so the first root whose filtered copy
    // holds the id is where the whole filtered tree would find it.
    for (const ResultNode& root : roots) {
      if (!findNode(root, wanted)) continue;
      const std::vector<ResultNode> filtered = filterTree({root}, key);
      if (!findNode(filtered, wanted)) continue;
      return make(vexmoor::visibleRowsBelow(filtered, wanted, expandedIds));
    }
    return Rows{};
  }

  std::vector<TableRow> tableRowsOf(const std::vector<const ResultNode*>& shown) const {
    std::vector<TableRow> rows;
    rows.reserve(shown.size());
    for (const ResultNode* node : shown) rows.push_back(tableRowOf(*node, *byId.at(node->id)));
    return rows;
  }
};

Results::Results(const std::vector<ScannedFile>& files) : tree_(std::make_unique<Tree>()) {
  tree_->roots = buildResultTree(files);
  if (!files.empty()) tree_->initialSelection = rootNodeId(files.front());
  tree_->categories = categoryItems(tree_->roots);
  for (const ResultNode& root : tree_->roots) tree_->index(root);
}

Results::Results(Results&&) noexcept = default;
Results& Results::operator=(Results&&) noexcept = default;
Results::~Results() = default;

const std::vector<ResultNode>& Results::roots() const { return tree_->roots; }

const std::vector<CategoryItem>& Results::categories() const { return tree_->categories; }

const std::optional<std::string>& Results::initialSelection() const { return tree_->initialSelection; }

Result<std::vector<ResultRow>> Results::visibleRows(std::string_view categoryKey, const ExpandedIds& expandedIds) const {
  return tree_->shown(categoryKey, expandedIds, {}, rowsOf);
}

Result<std::vector<ResultRow>> Results::visibleRowsBelow(std::string_view categoryKey, std::string_view id,
                                                         const ExpandedIds& expandedIds) const {
  return tree_->shown(categoryKey, expandedIds, id, rowsOf);
}

Result<std::vector<TableRow>> Results::tableRows(std::string_view categoryKey, const ExpandedIds& expandedIds) const {
  return tree_->shown(categoryKey, expandedIds, {}, [this](const auto& nodes) { return tree_->tableRowsOf(nodes); });
}

Result<std::vector<TableRow>> Results::tableRowsBelow(std::string_view categoryKey, std::string_view id,
                                                      const ExpandedIds& expandedIds) const {
  return tree_->shown(categoryKey, expandedIds, id, [this](const auto& nodes) { return tree_->tableRowsOf(nodes); });
}

const ResultNode* Results::node(std::string_view id) const {
  const auto found = tree_->byId.find(id);
  return found == tree_->byId.end() ? nullptr : found->second;
}

std::optional<NodeDetails> Results::nodeDetails(std::string_view id) const {
  const ResultNode* found = node(id);
  if (!found) return std::nullopt;
  return vexmoor::nodeDetails(*found);
}

std::optional<RowSummary> Results::rowSummary(std::string_view id) const {
  const ResultNode* found = node(id);
  if (!found) return std::nullopt;
  return vexmoor::rowSummary(*found);
}

std::string Results::fileNote(std::string_view fileId, std::string_view language) const {
  for (const ResultNode& root : tree_->roots) {
    if (!root.file || root.file->id != fileId) continue;
    return renderMessage(languageOf(language), fileNoteMessage(*root.file));
  }
  return {};
}

}  // namespace vexmoor::app
