#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vexmoor/app/make_image.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/app/results.hpp"
#include "vexmoor/app/source_facts.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A load handed to the engine once: its source and records stay here, and
// every later question about that load (its tree, its facts, its log lines,
// its reports, its package runs) is answered from them without the front
// end handing the records in again. A front end keeps one per load and lets
// it go when a newer load replaces it.
namespace vexmoor::app {

class LoadedSource {
 public:
  // The records in source order; no source for a window without one. The
  // tree is made once, when first asked for.
  LoadedSource(std::optional<SourceRecord> source, std::vector<ScannedFile> files);
  LoadedSource(LoadedSource&&) noexcept;
  LoadedSource& operator=(LoadedSource&&) noexcept;
  ~LoadedSource();

  const std::optional<SourceRecord>& source() const;
  const std::vector<ScannedFile>& files() const;
  const Results& results() const;
  SourceFacts facts() const;

  // The messages of messages.hpp; the load's lines need a source.
  Result<std::vector<Message>> loadMessages() const;
  std::vector<Message> classificationMessages() const;
  std::vector<Message> scanSummaryMessages() const;

  // The report record of the window (see reportRecord in reports.hpp), and
  // the bare report (see plainReportRecord).
  ReportRecord reportRecord(LoadedReport report) const;
  ReportRecord plainReportRecord(std::string generatedAt) const;

  // Making a floppy image of the load (see make_image.hpp): the indices of
  // the files that go on it (none without a source), and the request for
  // the files at the given indices.
  std::vector<std::size_t> filesForImage(bool all) const;
  Result<ImageRequest> imageRequest(ImageFormat format, std::string label, std::span<const std::size_t> indices) const;

 private:
  struct Load;
  std::unique_ptr<Load> load_;
};

}  // namespace vexmoor::app
