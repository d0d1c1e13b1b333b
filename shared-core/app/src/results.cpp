#include "vexmoor/app/results.hpp"

#include <algorithm>
#include <vector>

#include "file_note.hpp"
#include "interface_json.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"

namespace vexmoor::app {

struct Results::Tree {
  std::vector<ResultNode> roots;
  std::vector<CategoryItem> categories;
  std::optional<std::string> initialSelection;
  std::string error;
};

namespace {

// A row: the node without its subtree, whether it has one, and the texts
// of its cells.
Json rowOf(const ResultNode& node) {
  Json row = toJson(node);
  row.erase("children");
  row["hasChildren"] = node.children && !node.children->empty();
  row["cells"] = toJson(rowCells(node));
  return row;
}

}  // namespace

// Nothing may leave the constructors either: a failure leaves an empty tree.
Results::Results(std::string_view filesJson) : tree_(std::make_unique<Tree>()) {
  try {
    const auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (files) {
      *this = Results(*files);
    } else {
      tree_->error = files.error();
      tree_->categories = categoryItems(tree_->roots);
    }
  } catch (const std::exception& error) {
    *tree_ = Tree{};
    tree_->error = std::string("internal error: ") + error.what();
  }
}

Results::Results(const std::vector<ScannedFile>& files) : tree_(std::make_unique<Tree>()) {
  try {
    tree_->roots = buildResultTree(files);
    if (!files.empty()) tree_->initialSelection = rootNodeId(files.front());
    tree_->categories = categoryItems(tree_->roots);
  } catch (const std::exception& error) {
    *tree_ = Tree{};
    tree_->error = std::string("internal error: ") + error.what();
  }
}

Results::Results(Results&&) noexcept = default;
Results& Results::operator=(Results&&) noexcept = default;
Results::~Results() = default;

const std::string& Results::error() const { return tree_->error; }

std::string Results::roots() const {
  Json roots = Json::array();
  for (const ResultNode& node : tree_->roots) roots.push_back(toJson(node));
  return compact(roots);
}

std::string Results::categories() const {
  Json items = Json::array();
  for (const CategoryItem& item : tree_->categories) items.push_back(toJson(item));
  return compact(items);
}

std::string Results::initialExpandedIds() const {
  const ExpandedIds ids = vexmoor::initialExpandedIds();
  return compact(Json(std::vector<std::string>(ids.begin(), ids.end())));
}

std::string Results::initialSelection() const {
  return compact(tree_->initialSelection ? Json(*tree_->initialSelection) : Json(nullptr));
}

Reply Results::visibleRows(std::string_view categoryKey, std::string_view expandedIdsJson) const {
  return guarded([&] {
    const bool known = std::any_of(tree_->categories.begin(), tree_->categories.end(),
                                   [&](const CategoryItem& item) { return item.key == categoryKey; });
    if (!known) return Reply::failure("categoryKey: no category \"" + std::string(categoryKey) + "\"");
    const auto expanded = readArgument<std::vector<std::string>>("expandedIds", expandedIdsJson);
    if (!expanded) return Reply::failure(expanded.error());
    const std::vector<ResultNode> shown = filterTree(tree_->roots, std::string(categoryKey));
    Json rows = Json::array();
    for (const ResultNode* node : vexmoor::visibleRows(shown, ExpandedIds(expanded->begin(), expanded->end()))) {
      rows.push_back(rowOf(*node));
    }
    return answer(rows);
  });
}

std::string Results::node(std::string_view id) const {
  const ResultNode* found = findNode(tree_->roots, std::string(id));
  return compact(found ? toJson(*found) : Json(nullptr));
}

std::string Results::nodeDetails(std::string_view id) const {
  const ResultNode* found = findNode(tree_->roots, std::string(id));
  return compact(found ? toJson(vexmoor::nodeDetails(*found)) : Json(nullptr));
}

std::string Results::rowSummary(std::string_view id) const {
  const ResultNode* found = findNode(tree_->roots, std::string(id));
  return compact(found ? toJson(vexmoor::rowSummary(*found)) : Json(nullptr));
}

std::string Results::fileNote(std::string_view fileId, std::string_view language) const {
  for (const ResultNode& root : tree_->roots) {
    if (!root.file || root.file->id != fileId) continue;
    const Reply note = renderMessage(language, compact(fileNoteMessage(*root.file)));
    return note.ok ? note.json : std::string();
  }
  return {};
}

}  // namespace vexmoor::app
