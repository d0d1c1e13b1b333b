#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/reply.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// The browsable result tree of a loaded source and its views. Built once per
// load from the ScannedFile records; every view is answered from it.
namespace vexmoor::app {

class Results {
 public:
  // From a JSON list of ScannedFile records, in source order. Records that
  // do not read give an empty tree and error() says why.
  explicit Results(std::string_view filesJson);
  explicit Results(const std::vector<ScannedFile>& files);
  Results(Results&&) noexcept;
  Results& operator=(Results&&) noexcept;
  ~Results();

  const std::string& error() const;

  // The root ResultNodes with their subtrees.
  std::string roots() const;
  // The nine sidebar CategoryItems.
  std::string categories() const;
  // The node selected after a load: the first file's root id, or null.
  std::string initialSelection() const;
  // The ids expanded after a load, a JSON list of texts (none today).
  std::string initialExpandedIds() const;
  // The rows shown for a category with the expanded ids (a JSON list of
  // texts): each row is the node without its subtree, plus "hasChildren"
  // and "cells", the short texts of its table cells (kind, offset, status,
  // export).
  Reply visibleRows(std::string_view categoryKey, std::string_view expandedIdsJson) const;
  // The node (with its subtree), its NodeDetails and RowSummary; null for
  // an unknown id.
  std::string node(std::string_view id) const;
  std::string nodeDetails(std::string_view id) const;
  std::string rowSummary(std::string_view id) const;
  // The note the selection panel shows for a file (by its ScannedFile id)
  // when no node is selected, in "en" or "ru"; "" for an unknown id.
  std::string fileNote(std::string_view fileId, std::string_view language) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

}  // namespace vexmoor::app
