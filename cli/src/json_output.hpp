#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "source_reader.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/app/results.hpp"

// The command line's output edge: what it prints as JSON, indented with 2
// spaces as the page's JSON.stringify(value, null, 2) writes it.
namespace vexmoor::cli {

// `scan`'s {"source": SourceRecord, "files": [ScannedFile]}, each file
// written to `out` as soon as it is read, so no record is held. A source
// that fails before its SourceRecord prints nothing; one that fails later
// leaves the listing unfinished. A write that does not arrive stops the
// scan (OutputRefused). finish() closes the listing.
class ScanListing final : public SourceSink {
 public:
  explicit ScanListing(std::ostream& out) : out_(out), writer_(out) {}
  void source(const SourceRecord& source, const std::filesystem::path& imageFile) override;
  void file(ScannedFile file, SourceContent content) override;
  void finish();

 private:
  std::ostream& out_;
  app::json::PrettyObjectWriter writer_;
};

// `tree`'s {"roots": [ResultNode], "categories": [CategoryItem]}, one root
// at a time.
void printTree(std::ostream& out, const app::Results& results);

}  // namespace vexmoor::cli
