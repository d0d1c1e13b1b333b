#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "held_text.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/app/results.hpp"

// The command line's output edge: what it prints as JSON, indented with 2
// spaces as the page's JSON.stringify(value, null, 2) writes it.
namespace vexmoor::cli {

// `scan`'s {"source": SourceRecord, "files": [ScannedFile]}, each file
// written as text as it is read, so no record is held. The text goes out
// only once the whole source has been read: a source that fails midway
// prints nothing but its error. finish() closes the listing and prints it.
class ScanListing final : public SourceSink {
 public:
  ScanListing() : stream_(&text_), writer_(stream_) {}
  void source(const SourceRecord& source, const std::filesystem::path& imageFile) override;
  void file(ScannedFile file, SourceContent content) override;
  void finish(std::ostream& out);

 private:
  HeldText text_;
  std::ostream stream_;
  app::json::PrettyObjectWriter writer_;
};

// `tree`'s {"roots": [ResultNode], "categories": [CategoryItem]}, one root
// at a time.
void printTree(std::ostream& out, const app::Results& results);

}  // namespace vexmoor::cli
