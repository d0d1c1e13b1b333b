#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "vexmoor/app/intake.hpp"
#include "vexmoor/app/make_image.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/package_records.hpp"
#include "vexmoor/app/byte_span.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/app/results.hpp"
#include "vexmoor/app/source_facts.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/common/record_text.hpp"

// The interface's JSON edge, for the front ends that speak text: the
// WebAssembly module, the host's command bridge and the command line's
// output. Records are written as JavaScript's JSON.stringify writes them;
// the text forms of the typed calls read their arguments from JSON and
// answer JSON, and say which argument does not read ("files[3].name:
// missing") rather than throw.
namespace vexmoor::app {

class LoadedSource;

// A message value is a text or a message (see messages.hpp).
Json toJson(const MessageValue& value);

}  // namespace vexmoor::app

namespace vexmoor::app::json {

// A record, a list of records or a plain value read from JSON text; the
// error names the argument, as in "files[3].detection.confidence: expected
// a string".
template <class T>
Result<T> read(std::string_view name, std::string_view text) {
  Json json;
  if (auto error = readJsonText(text, json)) return error->within(name).asError();
  T value{};
  if (auto error = json_read::readValue(json, value)) return error->within(name).asError();
  return value;
}

// A record, or a list of records, as compact text and with 2-space
// indentation.
template <class Record>
std::string compact(const Record& record) {
  return json_write::text(record, 0);
}
template <class Record>
std::string pretty(const Record& record) {
  return json_write::text(record, 2);
}

// One object written member by member as pretty() writes it, so that a long
// listing goes out record by record and is never held as one document:
//   PrettyObjectWriter out(stream);
//   out.member("source", source);
//   out.beginList("files"); out.item(file) ...; out.endList();
//   out.end();
class PrettyObjectWriter {
 public:
  explicit PrettyObjectWriter(std::ostream& out) : out_(out) {}

  template <class Record>
  void member(std::string_view name, const Record& record) {
    this->name(name);
    json_write::appendText(text_, record, 2, 1);
    flush();
  }
  void beginList(std::string_view name);
  template <class Record>
  void item(const Record& record) {
    startItem();
    json_write::appendText(text_, record, 2, 2);
    flush();
  }
  void endList();
  void end();

 private:
  void name(std::string_view name);
  void startItem();
  void flush();

  std::ostream& out_;
  std::string text_;  // one member's or item's text, kept for its room
  bool firstMember_ = true;
  bool firstItem_ = true;
};

// The JSON text with 2-space indentation, written the way JavaScript's
// JSON.stringify(JSON.parse(text), null, 2) writes it. Text that is not
// JSON fails.
Result<std::string> prettyJson(std::string_view text);

// --- text forms of the typed calls --------------------------------------

Result<std::string> describeFolderSource(std::string_view pickedFilesJson);
Result<std::string> describeImageSource(std::string_view pickedFileJson);
std::string describeMockSource();
Result<std::string> filesToScan(std::string_view pickedFilesJson, bool recursive);
Result<std::string> scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256);
// {"source": SourceRecord, "files": [ScannedFile]}.
Result<std::string> scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256);
std::string mockDiskFiles(std::int64_t firstFileTime);
Result<Bytes> mockEntryBytes(std::string_view scannedFileJson);
Result<Bytes> imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson);

// {"diskSummary", "sysexSummary", "canExportMidi", "midiDecoderPending",
//  "canRunSysexExport", "sequenceLike", "kxxFiles", "t01Containers",
//  "unsupported", "voiceBankFiles", "lcdStatusAfterLoad"}.
Result<std::string> sourceFacts(std::string_view filesJson);

// The report record of a window: {"source": SourceRecord or null, "files":
// [ScannedFile], "backup": BackupRecord (the last package's) or absent,
// "packageName": the current package's folder name or absent,
// "generatedAt": ISO 8601 UTC}; see reportRecord.
Result<std::string> reportRecord(std::string_view windowJson);
Result<std::string> plainReportRecord(std::string_view sourceJson, std::string_view filesJson, std::string_view generatedAt);
Result<std::string> reportText(std::string_view reportRecordJson);
Result<std::string> reportJsonText(std::string_view reportRecordJson);
// The backup record a window keeps after a package: built from the
// PackageResult, with its package path changes.
Result<std::string> backupRecord(std::string_view packageResultJson);

// The result tree from a JSON list of ScannedFile records. Records that do
// not read give an empty tree and error() says why. Each view is JSON: a
// row is the node without its subtree, plus "hasChildren" (a table row its
// drawn texts and tooltips only); an unknown id answers null.
class Results {
 public:
  explicit Results(std::string_view filesJson);
  // The views of a tree held elsewhere (a loaded source's), which outlives
  // this.
  explicit Results(const app::Results& tree);
  Results(Results&&) noexcept;
  Results& operator=(Results&&) noexcept;
  ~Results();

  const std::string& error() const { return error_; }
  std::string roots() const;
  std::string categories() const;
  std::string initialSelection() const;
  std::string initialExpandedIds() const;
  Result<std::string> visibleRows(std::string_view categoryKey, std::string_view expandedIdsJson) const;
  Result<std::string> visibleRowsBelow(std::string_view categoryKey, std::string_view id,
                                       std::string_view expandedIdsJson) const;
  Result<std::string> tableRows(std::string_view categoryKey, std::string_view expandedIdsJson) const;
  Result<std::string> tableRowsBelow(std::string_view categoryKey, std::string_view id,
                                     std::string_view expandedIdsJson) const;
  std::string node(std::string_view id) const;
  std::string nodeDetails(std::string_view id) const;
  std::string rowSummary(std::string_view id) const;
  std::string fileNote(std::string_view fileId, std::string_view language) const;

 private:
  std::unique_ptr<app::Results> owned_;
  const app::Results* results_ = nullptr;
  std::string error_;
};

// The session log's messages as JSON lists of messages. A message read
// from JSON may also give a value as a number, and nests at most four
// messages deep; what does not read is named ("message.values.count:
// expected a text, a number or a message").
Result<std::string> loadMessages(std::string_view sourceJson, std::string_view filesJson);
Result<std::string> classificationMessages(std::string_view filesJson);
Result<std::string> scanSummaryMessages(std::string_view filesJson);
// `action` "backup", "midi" or "voice-sysex"; `mode` "file", "file-plus-raw"
// or "" for file.
Result<std::string> actionStartMessages(std::string_view action, std::string_view mode);
Result<std::string> packageMessages(std::string_view packageResultJson, std::string_view packagePath);
// A message in "en" or "ru" (any other code reads as "en").
Result<std::string> renderMessage(std::string_view language, std::string_view messageJson);
// The text of a key with its placeholders filled from `valuesJson` (an
// object of values as in a message; "" for none). Values that do not read
// leave every placeholder as it is written.
std::string text(std::string_view language, std::string_view key, std::string_view valuesJson);
// The opening lines as a JSON list of texts.
std::string startLines(int hour, int minute, int second);
std::string openingLines(std::string_view language, int hour, int minute, int second);

// A package run for a driver that speaks JSON (the page): the same run as
// app::PackageRun, its request (PackageRequestRecord), steps (StepRecord)
// and outcomes (OutcomeRecord) as text; see package_records.hpp.
class PackageRun {
 public:
  // A request that does not read (bad JSON, an unknown action or mode) gives
  // a run whose first step is "failed" with the reason.
  explicit PackageRun(std::string_view requestJson);
  // A run of a loaded source: the request's "source" and "files" are not
  // used, the load's are taken (and copied: the run outlives the load).
  PackageRun(std::string_view requestJson, const LoadedSource& loaded);
  PackageRun(PackageRun&&) noexcept;
  PackageRun& operator=(PackageRun&&) noexcept;
  ~PackageRun();

  // The step to perform now; the same step until complete() is called.
  const std::string& next();

  // The bytes of a "write" step whose content is "bytes".
  ByteSpan stepBytes() const;

  // The outcome of the current step; `bytes` is a readEntry's content. An
  // outcome that does not read counts as a failure with the reason.
  void complete(std::string_view outcomeJson, ByteSpan bytes = {});

  // The report record with the action's backup record, once finished;
  // null for a request that did not read.
  std::string report() const;

 private:
  PackageRun(std::string_view requestJson, const LoadedSource* loaded);

  struct Machine;
  std::unique_ptr<Machine> machine_;
};

// Making a floppy image of an ImageRequest (a loaded source makes it):
// whether it fits (null) or why not (the failure); the image of its files,
// their contents one after another in the request's order (one copy into
// the WebAssembly heap); the file name a save dialog suggests for it.
Result<std::string> imageRefusal(std::string_view requestJson);
Result<MadeImage> makeImage(std::string_view requestJson, ByteSpan joinedContents);
Result<std::string> imageFileName(std::string_view requestJson);

}  // namespace vexmoor::app::json
