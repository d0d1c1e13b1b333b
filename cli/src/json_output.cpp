/*
 * Streams scan results as JSON through one pretty writer: source opens the object and the files
 * list, file adds each record as it comes, and finish closes the list and then the object.
 * printTree writes the roots list and then the categories list.
 */
#include "json_output.hpp"

#include "standard_output.hpp"

namespace vexmoor::cli {

void ScanListing::source(const SourceRecord& source, const std::filesystem::path&) {
  writer_.member("source", source);
  writer_.beginList("files");
  requireWritten(out_);
}

void ScanListing::file(ScannedFile file, SourceContent) {
  writer_.item(file);
  requireWritten(out_);
}

void ScanListing::finish() {
  writer_.endList();
  writer_.end();
}

void printTree(std::ostream& out, const app::Results& results) {
  app::json::PrettyObjectWriter writer(out);
  writer.beginList("roots");
  for (const ResultNode& root : results.roots()) writer.item(root);
  writer.endList();
  writer.beginList("categories");
  for (const CategoryItem& item : results.categories()) writer.item(item);
  writer.endList();
  writer.end();
}

}  // namespace vexmoor::cli
