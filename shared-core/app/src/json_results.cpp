/*
 * Wraps a results tree for the front end and answers each query as compact JSON text. A Results
 * either owns a tree built from a JSON list of files or points at a tree it is given. Every query
 * goes through results_, so both kinds answer the same way. Row queries take the expanded ids as a
 * JSON list and pass through rowsText; single-node lookups answer null when nothing is found.
 */
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

template <class Record>
std::string textOrNull(const Record* record) {
  // A missing record becomes the JSON text null.
  return record ? compact(*record) : "null";
}

// Rows asked for with expanded ids as a JSON list: an unknown category is
// named before ids that do not read.
template <class Ask>
Result<std::string> rowsText(std::string_view expandedIdsJson, const Ask& ask) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto expanded = json::read<std::vector<std::string>>("expandedIds", expandedIdsJson);
    // ask runs even when the ids fail to read, using an empty set, which is how its error can come
    // out ahead of the ids' error.
    const auto rows = ask(expanded ? ExpandedIds(expanded->begin(), expanded->end()) : ExpandedIds{});
    if (!rows) return rows.error();
    if (!expanded) return expanded.error();
    return compact(*rows);
  });
}

}  // namespace

// Nothing may leave the constructor either: a failure leaves an empty tree.
Results::Results(std::string_view filesJson) {
  try {
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) error_ = files.errorText();
    // A list that does not read still yields an empty tree, with error_ holding the reason.
    owned_ = std::make_unique<app::Results>(files ? *files : std::vector<ScannedFile>{});
  } catch (const std::exception& error) {
    error_ = std::string("internal error: ") + error.what();
    owned_ = std::make_unique<app::Results>(std::vector<ScannedFile>{});
  }
  // owned_ lives on the heap, so results_ still points at the same tree after this object is
  // moved.
  results_ = owned_.get();
}

// Only a pointer is kept, so tree must outlive this Results.
Results::Results(const app::Results& tree) : results_(&tree) {}

Results::Results(Results&&) noexcept = default;
Results& Results::operator=(Results&&) noexcept = default;
Results::~Results() = default;

std::string Results::roots() const { return compact(results_->roots()); }

std::string Results::categories() const { return compact(results_->categories()); }

std::string Results::initialSelection() const {
  const std::optional<std::string>& id = results_->initialSelection();
  // When there is no initial selection, the answer is JSON null.
  return app::compact(id ? Json(*id) : Json(nullptr));
}

std::string Results::initialExpandedIds() const {
  // The initial expanded ids come from app::initialExpandedIds, not from this tree.
  const ExpandedIds ids = app::initialExpandedIds();
  return compact(std::vector<std::string>(ids.begin(), ids.end()));
}

Result<std::string> Results::visibleRows(std::string_view categoryKey, std::string_view expandedIdsJson) const {
  return rowsText(expandedIdsJson,
                  [&](const ExpandedIds& expanded) { return results_->visibleRows(categoryKey, expanded); });
}

Result<std::string> Results::visibleRowsBelow(std::string_view categoryKey, std::string_view id,
                                              std::string_view expandedIdsJson) const {
  return rowsText(expandedIdsJson, [&](const ExpandedIds& expanded) {
    return results_->visibleRowsBelow(categoryKey, id, expanded);
  });
}

Result<std::string> Results::tableRows(std::string_view categoryKey, std::string_view expandedIdsJson) const {
  return rowsText(expandedIdsJson,
                  [&](const ExpandedIds& expanded) { return results_->tableRows(categoryKey, expanded); });
}

Result<std::string> Results::tableRowsBelow(std::string_view categoryKey, std::string_view id,
                                            std::string_view expandedIdsJson) const {
  return rowsText(expandedIdsJson, [&](const ExpandedIds& expanded) {
    return results_->tableRowsBelow(categoryKey, id, expanded);
  });
}

std::string Results::node(std::string_view id) const { return textOrNull(results_->node(id)); }

std::string Results::nodeDetails(std::string_view id) const {
  const std::optional<NodeDetails> details = results_->nodeDetails(id);
  return textOrNull(details ? &*details : nullptr);
}

std::string Results::rowSummary(std::string_view id) const {
  const std::optional<RowSummary> summary = results_->rowSummary(id);
  return textOrNull(summary ? &*summary : nullptr);
}

std::string Results::fileNote(std::string_view fileId, std::string_view language) const {
  // The note comes back exactly as the tree gives it, not wrapped as JSON.
  return results_->fileNote(fileId, language);
}

}  // namespace vexmoor::app::json
