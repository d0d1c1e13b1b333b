/*
 * Holds one load, an optional source record and its scanned files, in a heap-allocated Load, and
 * answers the window's questions by passing those records to the app layer's free functions.
 * Moving a LoadedSource moves only the pointer. The Results tree is built on the first results()
 * call and kept for later calls.
 */
#include "vexmoor/app/loaded_source.hpp"

#include <utility>


namespace vexmoor::app {

struct LoadedSource::Load {
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;
  // Made when first asked for: a package run needs no tree.
  std::optional<Results> results;
};

LoadedSource::LoadedSource(std::optional<SourceRecord> source, std::vector<ScannedFile> files)
    : load_(std::make_unique<Load>(Load{std::move(source), std::move(files), std::nullopt})) {}

LoadedSource::LoadedSource(LoadedSource&&) noexcept = default;
LoadedSource& LoadedSource::operator=(LoadedSource&&) noexcept = default;
LoadedSource::~LoadedSource() = default;

const std::optional<SourceRecord>& LoadedSource::source() const { return load_->source; }
const std::vector<ScannedFile>& LoadedSource::files() const { return load_->files; }

const Results& LoadedSource::results() const {
  // results() is const yet fills the cache: the const applies to the pointer load_, not to the
  // Load it points at. A moved-from object has a null load_ and must not be asked anything.
  if (!load_->results) load_->results.emplace(load_->files);
  return *load_->results;
}

SourceFacts LoadedSource::facts() const { return sourceFacts(load_->files); }

Result<std::vector<Message>> LoadedSource::loadMessages() const {
  // Without a source there is no kind or label for the first log line, so an invalidInput error is
  // answered.
  if (!load_->source) return makeError(ErrorCode::invalidInput, "source: a load without a source logs no load lines");
  return app::loadMessages(*load_->source, load_->files);
}

std::vector<Message> LoadedSource::classificationMessages() const { return app::classificationMessages(load_->files); }

std::vector<Message> LoadedSource::scanSummaryMessages() const { return app::scanSummaryMessages(load_->files); }

ReportRecord LoadedSource::reportRecord(LoadedReport report) const {
  return app::reportRecord(WindowReport{load_->source, load_->files, std::move(report)});
}

ReportRecord LoadedSource::plainReportRecord(std::string generatedAt) const {
  return app::plainReportRecord(load_->source, load_->files, std::move(generatedAt));
}

std::vector<std::size_t> LoadedSource::filesForImage(bool all) const {
  // Without a source there is no kind to pick files by, so no index is offered.
  if (!load_->source) return {};
  return app::filesForImage(load_->source->kind, load_->files, all);
}

Result<ImageRequest> LoadedSource::imageRequest(ImageFormat format, std::string label,
                                                std::span<const std::size_t> indices) const {
  // Indices go through unchecked here; the free imageRequest rejects any that fall outside the
  // files.
  return app::imageRequest(format, std::move(label), load_->files, indices);
}

}  // namespace vexmoor::app
