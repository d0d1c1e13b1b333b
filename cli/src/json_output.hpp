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

// Compact JSON text printed indented.
std::string pretty(std::string_view compactJson);

// `scan`'s {"source": SourceRecord, "files": [ScannedFile]}, each file
// written as it is read, so a long listing is never held. finish() closes
// the listing once the source has been read.
class ScanListing final : public SourceSink {
 public:
  explicit ScanListing(std::ostream& out) : writer_(out) {}
  void source(const SourceRecord& source, const std::filesystem::path& imageFile) override;
  void file(ScannedFile file, SourceContent content) override;
  void finish();

 private:
  app::json::PrettyObjectWriter writer_;
};

// `tree`'s {"roots": [ResultNode], "categories": [CategoryItem]}, one root
// at a time.
void printTree(std::ostream& out, const app::Results& results);

}  // namespace vexmoor::cli
