// The application interface as seen from JavaScript (embind).
//
// Records cross as JSON text, through the interface's JSON edge. Bytes go in through the heap: the caller
// mallocs, copies once with HEAPU8.set and passes the address and length,
// so a 64 MiB buffer is never converted element by element. Bytes come out
// as a typed-array view of the heap that stays valid only until the next
// call on the same object: the caller copies it.
//
// Every entry point is guarded: a C++ exception that escapes the interface
// becomes a JavaScript Error with its message, never an abort or an opaque
// WebAssembly exception.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vexmoor/app/app.hpp"

namespace vexmoor::app::wasm {
namespace {

using emscripten::val;

// Builds a JavaScript Error from the message prefixed with "vexmoor-engine: " and throws it into
// JavaScript. The function is noreturn, so callers need no value after it.
[[noreturn]] void throwJsError(const std::string& message) {
  val::global("Error").new_(std::string("vexmoor-engine: ") + message).throw_();
}

// The return type follows the wrapped call, so the same wrapper serves value-returning and void
// calls. Both catch branches end in throwJsError, so no fallback value is needed after them.
template <typename Call>
auto guarded(Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const std::exception& error) {
    throwJsError(error.what());
  } catch (...) {
    throwJsError("unknown failure");
  }
}

ByteSpan heapBytes(std::uintptr_t address, std::size_t size) {
  // A zero size gives an empty span without using the address, so JavaScript may pass any address
  // with length 0.
  if (size == 0) return {};
  // The address is an offset into the WebAssembly heap as the caller's malloc returned it. The
  // span borrows that block and does not own it, so the caller frees it after the call returns.
  return ByteSpan(reinterpret_cast<const std::uint8_t*>(address), size);
}

// The typed-array view aliases the C++ buffer and does not copy it. It reads correctly only while
// that buffer lives unchanged and the heap has not been regrown.
val byteView(ByteSpan bytes) { return val(emscripten::typed_memory_view(bytes.size(), bytes.data())); }

// A text answer as JavaScript reads it: {ok, json, error}.
struct Reply {
  // ok starts true, so a default Reply reads as a success with empty json.
  bool ok = true;
  std::string json;   // when ok
  std::string error;  // when not
};

Reply replyOf(const Result<std::string>& answer) {
  // Exactly one of json and error is filled, chosen by whether the Result holds a value.
  return answer ? Reply{true, *answer, {}} : Reply{false, {}, answer.errorText()};
}

template <typename Call>
Reply replied(Call&& call) {
  // Failures carried inside the Result come back as a Reply with ok false. Only thrown exceptions
  // turn into JavaScript errors.
  return guarded([&] { return replyOf(call()); });
}

// JavaScript numbers carry ms since 1970 exactly up to 2^53.
std::int64_t millis(double value) { return static_cast<std::int64_t>(value); }

// --- free functions -------------------------------------------------------

Reply prettyJsonJs(const std::string& json) {
  return replied([&] { return json::prettyJson(json); });
}

Reply describeFolderSourceJs(const std::string& pickedFilesJson) {
  return replied([&] { return json::describeFolderSource(pickedFilesJson); });
}
Reply describeImageSourceJs(const std::string& pickedFileJson) {
  return replied([&] { return json::describeImageSource(pickedFileJson); });
}
// Entry points that return a plain string have no error field, so any failure in them reaches
// JavaScript as a thrown Error rather than ok false.
std::string describeMockSourceJs() {
  return guarded([] { return json::describeMockSource(); });
}
Reply filesToScanJs(const std::string& pickedFilesJson, bool recursive) {
  return replied([&] { return json::filesToScan(pickedFilesJson, recursive); });
}
Reply scanFileJs(const std::string& pickedFileJson, std::uintptr_t address, std::size_t size,
                 const std::string& sha256) {
  // The file's bytes are read in place through heapBytes; only the record and hash cross as text.
  return replied([&] { return json::scanFile(pickedFileJson, heapBytes(address, size), sha256); });
}
Reply scanImageJs(const std::string& pickedFileJson, std::uintptr_t address, std::size_t size,
                  const std::string& sha256) {
  return replied([&] { return json::scanImage(pickedFileJson, heapBytes(address, size), sha256); });
}
std::string sha256HexJs(std::uintptr_t address, std::size_t size) {
  return guarded([&] { return sha256Hex(heapBytes(address, size)); });
}
std::string mockDiskFilesJs(double firstFileTime) {
  // millis truncates the double toward zero to whole milliseconds before the engine sees it.
  return guarded([&] { return json::mockDiskFiles(millis(firstFileTime)); });
}

// Owns bytes the engine produced until JavaScript has copied them.
class OwnedBytes {
 public:
  OwnedBytes() = default;
  // ok_ and error_ copy the Result's state. The bytes are moved out only on success, and a failure
  // leaves them empty.
  explicit OwnedBytes(Result<Bytes> bytes)
      : ok_(bytes.ok()), bytes_(bytes.ok() ? std::move(*bytes) : Bytes{}), error_(bytes.errorText()) {}
  bool ok() const { return ok_; }
  std::string error() const { return error_; }
  std::size_t size() const { return bytes_.size(); }
  // Each call makes a fresh view over bytes_. The view stays usable only while this object lives,
  // so JavaScript copies it before deleting the object.
  val view() const { return byteView(bytes_); }

 private:
  bool ok_ = true;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
};

// A long JSON answer as its UTF-8 bytes: embind hands a text over by walking
// it byte by byte in JavaScript, which for a table of a thousand rows takes
// longer than making it; the layer decodes the bytes in one call.
OwnedBytes jsonBytes(const Result<std::string>& answer) {
  // A failed answer becomes a failed OwnedBytes carrying the error, not a thrown exception, so
  // JavaScript checks ok() first.
  if (!answer) return OwnedBytes(Result<Bytes>(answer.error()));
  // Copies the text byte for byte, which JavaScript then decodes as UTF-8 in one call.
  return OwnedBytes(Bytes(answer->begin(), answer->end()));
}

OwnedBytes mockEntryBytesJs(const std::string& scannedFileJson) {
  return guarded([&] { return OwnedBytes(json::mockEntryBytes(scannedFileJson)); });
}

OwnedBytes imageEntryBytesJs(std::uintptr_t address, std::size_t size, const std::string& scannedFileJson) {
  return guarded([&] { return OwnedBytes(json::imageEntryBytes(heapBytes(address, size), scannedFileJson)); });
}

Reply sourceFactsJs(const std::string& filesJson) {
  return replied([&] { return json::sourceFacts(filesJson); });
}

Reply loadMessagesJs(const std::string& sourceJson, const std::string& filesJson) {
  return replied([&] { return json::loadMessages(sourceJson, filesJson); });
}
Reply classificationMessagesJs(const std::string& filesJson) {
  return replied([&] { return json::classificationMessages(filesJson); });
}
Reply scanSummaryMessagesJs(const std::string& filesJson) {
  return replied([&] { return json::scanSummaryMessages(filesJson); });
}
Reply actionStartMessagesJs(const std::string& action, const std::string& mode) {
  return replied([&] { return json::actionStartMessages(action, mode); });
}
Reply packageMessagesJs(const std::string& packageResultJson, const std::string& packagePath) {
  return replied([&] { return json::packageMessages(packageResultJson, packagePath); });
}
Reply renderMessageJs(const std::string& language, const std::string& messageJson) {
  return replied([&] { return json::renderMessage(language, messageJson); });
}
std::string textJs(const std::string& language, const std::string& key, const std::string& valuesJson) {
  return guarded([&] { return json::text(language, key, valuesJson); });
}
std::string logLineJs(int hour, int minute, int second, const std::string& line) {
  return guarded([&] { return logLine(hour, minute, second, line); });
}
std::string startLinesJs(int hour, int minute, int second) {
  return guarded([&] { return json::startLines(hour, minute, second); });
}
std::string openingLinesJs(const std::string& language, int hour, int minute, int second) {
  return guarded([&] { return json::openingLines(language, hour, minute, second); });
}

Reply reportRecordJs(const std::string& windowJson) {
  return replied([&] { return json::reportRecord(windowJson); });
}
Reply plainReportRecordJs(const std::string& sourceJson, const std::string& filesJson,
                          const std::string& generatedAt) {
  return replied([&] { return json::plainReportRecord(sourceJson, filesJson, generatedAt); });
}
Reply reportTextJs(const std::string& reportRecordJson) {
  return replied([&] { return json::reportText(reportRecordJson); });
}
Reply reportJsonTextJs(const std::string& reportRecordJson) {
  return replied([&] { return json::reportJsonText(reportRecordJson); });
}
Reply backupRecordJs(const std::string& packageResultJson) {
  return replied([&] { return json::backupRecord(packageResultJson); });
}

std::string packageFolderNameJs(double now) {
  return guarded([&] { return packageFolderName(millis(now)); });
}
std::string packageFolderCandidateJs(const std::string& name, int attempt) {
  return guarded([&] { return packageFolderCandidate(name, attempt); });
}
// A status the engine does not name reads as it is.
std::string rawImageStatusTextJs(const std::string& status) {
  return guarded([&] {
    const std::optional<RawImageStatus> named = enumFromName<RawImageStatus>(status);
    // A name that enumFromName does not recognise is returned unchanged rather than raising an
    // error.
    return named ? rawImageStatusText(*named) : status;
  });
}

// --- classes --------------------------------------------------------------

// The tree's views as JSON, over whatever holds the tree: a bare tree of
// records, or a loaded source.
class TreeJs {
 public:
  virtual ~TreeJs() = default;

  // This is the only view that is not wrapped in guarded; it returns the subclass's stored text
  // directly.
  std::string error() const { return treeError(); }
  std::string roots() const {
    // Every view goes through tree(), which each subclass supplies; LoadedSourceJs builds its tree
    // on first use.
    return guarded([&] { return tree().roots(); });
  }
  std::string categories() const {
    return guarded([&] { return tree().categories(); });
  }
  std::string initialSelection() const {
    return guarded([&] { return tree().initialSelection(); });
  }
  Reply visibleRows(const std::string& categoryKey, const std::string& expandedIdsJson) const {
    return replied([&] { return tree().visibleRows(categoryKey, expandedIdsJson); });
  }
  Reply visibleRowsBelow(const std::string& categoryKey, const std::string& id,
                         const std::string& expandedIdsJson) const {
    return replied([&] { return tree().visibleRowsBelow(categoryKey, id, expandedIdsJson); });
  }
  OwnedBytes tableRows(const std::string& categoryKey, const std::string& expandedIdsJson) const {
    // Table rows come back as bytes, so JavaScript reads ok() and error() on the OwnedBytes and
    // decodes view() itself.
    return guarded([&] { return jsonBytes(tree().tableRows(categoryKey, expandedIdsJson)); });
  }
  OwnedBytes tableRowsBelow(const std::string& categoryKey, const std::string& id,
                            const std::string& expandedIdsJson) const {
    return guarded([&] { return jsonBytes(tree().tableRowsBelow(categoryKey, id, expandedIdsJson)); });
  }
  std::string node(const std::string& id) const {
    return guarded([&] { return tree().node(id); });
  }
  std::string nodeDetails(const std::string& id) const {
    return guarded([&] { return tree().nodeDetails(id); });
  }
  std::string rowSummary(const std::string& id) const {
    return guarded([&] { return tree().rowSummary(id); });
  }
  std::string fileNote(const std::string& fileId, const std::string& language) const {
    return guarded([&] { return tree().fileNote(fileId, language); });
  }

 protected:
  virtual const json::Results& tree() const = 0;
  virtual std::string treeError() const = 0;
};

class ResultsJs : public TreeJs {
 public:
  // An exception thrown while the files JSON is turned into json::Results surfaces as an Error
  // from the JavaScript constructor. Failures the Results keeps inside are read through error().
  explicit ResultsJs(const std::string& filesJson) : results_(guarded([&] { return json::Results(filesJson); })) {}

 private:
  const json::Results& tree() const override { return results_; }
  std::string treeError() const override { return results_.error(); }

  json::Results results_;
};

class PackageRunJs {
 public:
  explicit PackageRunJs(const std::string& requestJson)
      : run_(guarded([&] { return json::PackageRun(requestJson); })) {}
  // This constructor is used by LoadedSourceJs::packageRun, which builds the run from a load that
  // has already been read.
  explicit PackageRunJs(json::PackageRun run) : run_(std::move(run)) {}

  std::string next() {
    // JavaScript drives the run by alternating next() with complete() or completeWithBytes().
    return guarded([&] { return run_.next(); });
  }
  val stepBytes() const {
    // The view is over bytes held by run_, not a copy.
    return guarded([&] { return byteView(run_.stepBytes()); });
  }
  void complete(const std::string& outcomeJson) {
    guarded([&] { run_.complete(outcomeJson); });
  }
  void completeWithBytes(const std::string& outcomeJson, std::uintptr_t address, std::size_t size) {
    // The caller's heap block is passed as the completed step's bytes, borrowed for this call.
    guarded([&] { run_.complete(outcomeJson, heapBytes(address, size)); });
  }
  std::string report() const {
    return guarded([&] { return run_.report(); });
  }

 private:
  json::PackageRun run_;
};

// A load handed in once as JSON; the page asks it everything about that
// load. Records that do not read give an empty load: error() says why, the
// tree is empty and every other answer fails with that reason.
class LoadedSourceJs : public TreeJs {
 public:
  LoadedSourceJs(const std::string& sourceJson, const std::string& filesJson)
      : loaded_(guarded([&] { return read(sourceJson, filesJson); })) {}
  // A load read piece by piece elsewhere; `error` is why its records did not read, or empty.
  LoadedSourceJs(LoadedSource loaded, std::string error) : error_(std::move(error)), loaded_(std::move(loaded)) {}

  Reply facts() const {
    // answered returns the stored read error before any of these lambdas run, so loaded_ is
    // consulted only for a load that read.
    return answered([&]() -> Result<std::string> { return json::compact(loaded_.facts()); });
  }
  Reply loadMessages() const {
    return answered([&]() -> Result<std::string> {
      const Result<std::vector<Message>> messages = loaded_.loadMessages();
      if (!messages) return messages.error();
      return json::compact(*messages);
    });
  }
  Reply classificationMessages() const {
    return answered([&]() -> Result<std::string> { return json::compact(loaded_.classificationMessages()); });
  }
  Reply scanSummaryMessages() const {
    return answered([&]() -> Result<std::string> { return json::compact(loaded_.scanSummaryMessages()); });
  }
  // {"backup": BackupRecord (optional), "packageName": text (optional),
  //  "generatedAt": ISO 8601 UTC}.
  Reply reportRecord(const std::string& reportJson) const {
    return answered([&]() -> Result<std::string> {
      // The report JSON is read first; if it does not read, the reply is ok false with that
      // reading error.
      Result<LoadedReport> report = json::read<LoadedReport>("report", reportJson);
      if (!report) return report.error();
      return json::compact(loaded_.reportRecord(std::move(*report)));
    });
  }
  Reply plainReportRecord(const std::string& generatedAt) const {
    return answered([&]() -> Result<std::string> { return json::compact(loaded_.plainReportRecord(generatedAt)); });
  }
  // The indices of the files that go on a floppy image.
  Reply filesForImage(bool all) const {
    return answered([&]() -> Result<std::string> { return json::compact(loaded_.filesForImage(all)); });
  }
  // The ImageRequest for the files at the indices (a JSON list), in the
  // format (a JSON string) with the volume label.
  Reply imageRequest(const std::string& formatJson, const std::string& label, const std::string& indicesJson) const {
    return answered([&]() -> Result<std::string> {
      const Result<ImageFormat> format = json::read<ImageFormat>("format", formatJson);
      if (!format) return format.error();
      // The format and indices are read in that order, and the first one that fails is the one
      // reported.
      const Result<std::vector<std::size_t>> indices = json::read<std::vector<std::size_t>>("indices", indicesJson);
      if (!indices) return indices.error();
      const Result<ImageRequest> request = loaded_.imageRequest(*format, label, *indices);
      if (!request) return request.error();
      return json::compact(*request);
    });
  }
  // A request as PackageRun takes it, without "source" and "files".
  PackageRunJs packageRun(const std::string& requestJson) const {
    // json::PackageRun combines the request with this load's source and files. The result is
    // returned by value as a new PackageRunJs.
    return guarded([&] { return PackageRunJs(json::PackageRun(requestJson, loaded_)); });
  }

 private:
  // Called from the constructor's initializer. On the first record list that fails to read, its
  // error text is kept and an empty LoadedSource is returned, so the object still constructs.
  LoadedSource read(const std::string& sourceJson, const std::string& filesJson) {
    auto source = json::read<std::optional<SourceRecord>>("source", sourceJson);
    if (!source) {
      error_ = source.errorText();
      return LoadedSource(std::nullopt, {});
    }
    auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) {
      error_ = files.errorText();
      return LoadedSource(std::nullopt, {});
    }
    return LoadedSource(std::move(*source), std::move(*files));
  }

  template <typename Call>
  Reply answered(Call&& call) const {
    // A non-empty error_ means the load did not read. Every Reply method then answers ok false
    // with that text without calling into loaded_.
    if (!error_.empty()) return Reply{false, {}, error_};
    return replied(call);
  }

  const json::Results& tree() const override {
    // Built on the first request and cached. tree_ is mutable so this const accessor can fill it,
    // and later calls return the same Results.
    if (!tree_) tree_.emplace(loaded_.results());
    return *tree_;
  }
  std::string treeError() const override { return error_; }

  std::string error_;  // before loaded_: reading the records sets it
  LoadedSource loaded_;
  mutable std::optional<json::Results> tree_;  // the views, made with the tree
};

// A load handed in a slice at a time, so that no one call reads every
// record: the source first, then the records in source order, then finish()
// makes the load. A slice that does not read spoils the load as records that
// do not read spoil LoadedSource: the load is empty and says why.
class LoadingSourceJs {
 public:
  explicit LoadingSourceJs(const std::string& sourceJson) {
    // A source that fails to read is recorded in error_ rather than thrown, so JavaScript still
    // gets an object to query.
    guarded([&] {
      auto source = json::read<std::optional<SourceRecord>>("source", sourceJson);
      if (source) source_ = std::move(*source);
      else error_ = source.errorText();
    });
  }

  // filesJson: the next records, a JSON list.
  void add(const std::string& filesJson) {
    guarded([&] {
      // Once a slice has failed, later slices are ignored, so the first error is the one kept.
      if (!error_.empty()) return;
      auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
      if (!files) {
        error_ = files.errorText();
        return;
      }
      // Records are appended in slice order, which keeps source order across calls.
      for (ScannedFile& file : *files) files_.push_back(std::move(file));
    });
  }

  // Hands the records over: the builder is empty afterwards.
  LoadedSourceJs finish() {
    return guarded([&] {
      // A spoiled load passes its error to the new LoadedSourceJs, whose error() and Reply answers
      // then report it.
      if (!error_.empty()) return LoadedSourceJs(LoadedSource(std::nullopt, {}), error_);
      return LoadedSourceJs(LoadedSource(std::move(source_), std::move(files_)), {});
    });
  }

 private:
  std::optional<SourceRecord> source_;
  std::vector<ScannedFile> files_;
  std::string error_;
};

class ConversionJs {
 public:
  explicit ConversionJs(Conversion conversion) : conversion_(std::move(conversion)) {}

  ConversionRoute route() const { return conversion_.route; }
  bool produced() const { return conversion_.produced; }
  std::string json() const {
    // A conversion with route none gives empty text, not its report.
    return conversion_.route == ConversionRoute::none ? std::string() : json::compact(conversion_.report);
  }
  std::size_t fileCount() const { return conversion_.files.size(); }
  std::string filePath(std::size_t index) const {
    // These accessors are not wrapped in guarded. An out-of-range index throws a JavaScript Error,
    // and throwJsError does not return, so the lookup below is not reached.
    if (index >= conversion_.files.size()) throwJsError("no converted file " + std::to_string(index));
    return conversion_.files[index].path;
  }
  val fileBytes(std::size_t index) const {
    if (index >= conversion_.files.size()) throwJsError("no converted file " + std::to_string(index));
    // The view aliases the converted file's bytes held in this object.
    return byteView(conversion_.files[index].bytes);
  }

 private:
  Conversion conversion_;
};

ConversionJs convertFileJs(const std::string& name, std::uintptr_t address, std::size_t size) {
  return guarded([&] { return ConversionJs(convertFile(name, heapBytes(address, size))); });
}

// --- floppy images ---------------------------------------------------------

Reply imageRefusalJs(const std::string& requestJson) {
  return replied([&] { return json::imageRefusal(requestJson); });
}
Reply imageFileNameJs(const std::string& requestJson) {
  return replied([&] { return json::imageFileName(requestJson); });
}

// A made image: its record as JSON and its bytes, or why there is none.
class MadeImageJs {
 public:
  // The record is serialized once here, so record() returns stored text. The bytes are moved out
  // only on success.
  explicit MadeImageJs(Result<MadeImage> made)
      : ok_(made.ok()), error_(made.errorText()),
        record_(made.ok() ? json::compact(made->record) : std::string()),
        bytes_(made.ok() ? std::move(made->bytes) : Bytes{}) {}
  bool ok() const { return ok_; }
  std::string error() const { return error_; }
  std::string record() const { return record_; }
  val view() const { return byteView(bytes_); }

 private:
  bool ok_ = true;
  std::string error_;
  std::string record_;
  std::vector<std::uint8_t> bytes_;
};

MadeImageJs makeImageJs(const std::string& requestJson, std::uintptr_t address, std::size_t size) {
  return guarded([&] { return MadeImageJs(json::makeImage(requestJson, heapBytes(address, size))); });
}

}  // namespace
}  // namespace vexmoor::app::wasm

EMSCRIPTEN_BINDINGS(vexmoor_app) {
  using namespace emscripten;
  using namespace vexmoor::app;
  using namespace vexmoor::app::wasm;

  // Reply crosses as a plain JavaScript object with the fields ok, json and error, copied by
  // value.
  value_object<Reply>("Reply").field("ok", &Reply::ok).field("json", &Reply::json).field("error", &Reply::error);

  function("prettyJson", &prettyJsonJs);

  function("describeFolderSource", &describeFolderSourceJs);
  function("describeImageSource", &describeImageSourceJs);
  function("describeMockSource", &describeMockSourceJs);
  function("filesToScan", &filesToScanJs);
  function("scanFile", &scanFileJs);
  function("scanImage", &scanImageJs);
  function("sha256Hex", &sha256HexJs);
  // LocalDateTime crosses as a plain object with five fields: year, month, day, hour and minute.
  value_object<LocalDateTime>("LocalDateTime")
      .field("year", &LocalDateTime::year)
      .field("month", &LocalDateTime::month)
      .field("day", &LocalDateTime::day)
      .field("hour", &LocalDateTime::hour)
      .field("minute", &LocalDateTime::minute);
  function("mockDiskFirstFileDate", &mockDiskFirstFileDate);
  function("mockDiskFiles", &mockDiskFilesJs);
  // Instances of embind-bound classes live on the C++ side, so JavaScript calls delete() on each
  // one when it has finished with it.
  class_<OwnedBytes>("OwnedBytes")
      .function("ok", &OwnedBytes::ok)
      .function("error", &OwnedBytes::error)
      .function("size", &OwnedBytes::size)
      .function("view", &OwnedBytes::view);
  function("mockEntryBytes", &mockEntryBytesJs);
  function("imageEntryBytes", &imageEntryBytesJs);

  function("sourceFacts", &sourceFactsJs);

  function("loadMessages", &loadMessagesJs);
  function("classificationMessages", &classificationMessagesJs);
  function("scanSummaryMessages", &scanSummaryMessagesJs);
  function("actionStartMessages", &actionStartMessagesJs);
  function("packageMessages", &packageMessagesJs);
  function("renderMessage", &renderMessageJs);
  function("text", &textJs);
  function("logLine", &logLineJs);
  function("startLines", &startLinesJs);
  function("openingLines", &openingLinesJs);

  function("reportRecord", &reportRecordJs);
  function("plainReportRecord", &plainReportRecordJs);
  function("reportText", &reportTextJs);
  function("reportJsonText", &reportJsonTextJs);
  function("backupRecord", &backupRecordJs);

  // Tree is bound without a constructor. JavaScript obtains it only through Results and
  // LoadedSource, and their calls dispatch through the virtual tree().
  class_<TreeJs>("Tree")
      .function("error", &TreeJs::error)
      .function("roots", &TreeJs::roots)
      .function("categories", &TreeJs::categories)
      .function("initialSelection", &TreeJs::initialSelection)
      .function("visibleRows", &TreeJs::visibleRows)
      .function("visibleRowsBelow", &TreeJs::visibleRowsBelow)
      .function("tableRows", &TreeJs::tableRows)
      .function("tableRowsBelow", &TreeJs::tableRowsBelow)
      .function("node", &TreeJs::node)
      .function("nodeDetails", &TreeJs::nodeDetails)
      .function("rowSummary", &TreeJs::rowSummary)
      .function("fileNote", &TreeJs::fileNote);
  // The single constructor argument is the files JSON.
  class_<ResultsJs, base<TreeJs>>("Results").constructor<std::string>();

  class_<PackageRunJs>("PackageRun")
      .constructor<std::string>()
      .function("next", &PackageRunJs::next)
      .function("stepBytes", &PackageRunJs::stepBytes)
      .function("complete", &PackageRunJs::complete)
      .function("completeWithBytes", &PackageRunJs::completeWithBytes)
      .function("report", &PackageRunJs::report);
  // Only the two-string constructor is bound. A load read slice by slice arrives through
  // LoadingSource.finish instead.
  class_<LoadedSourceJs, base<TreeJs>>("LoadedSource")
      .constructor<std::string, std::string>()
      .function("facts", &LoadedSourceJs::facts)
      .function("loadMessages", &LoadedSourceJs::loadMessages)
      .function("classificationMessages", &LoadedSourceJs::classificationMessages)
      .function("scanSummaryMessages", &LoadedSourceJs::scanSummaryMessages)
      .function("reportRecord", &LoadedSourceJs::reportRecord)
      .function("plainReportRecord", &LoadedSourceJs::plainReportRecord)
      .function("filesForImage", &LoadedSourceJs::filesForImage)
      .function("imageRequest", &LoadedSourceJs::imageRequest)
      .function("packageRun", &LoadedSourceJs::packageRun);
  class_<LoadingSourceJs>("LoadingSource")
      .constructor<std::string>()
      .function("add", &LoadingSourceJs::add)
      .function("finish", &LoadingSourceJs::finish);
  function("packageFolderName", &packageFolderNameJs);
  function("packageFolderCandidate", &packageFolderCandidateJs);
  function("rawImageStatusText", &rawImageStatusTextJs);

  // Each ConversionRoute value is exposed under the same name as its C++ enumerator.
  enum_<ConversionRoute>("ConversionRoute")
      .value("voiceBank", ConversionRoute::voiceBank)
      .value("song", ConversionRoute::song)
      .value("kxx", ConversionRoute::kxx)
      .value("kseq", ConversionRoute::kseq)
      .value("none", ConversionRoute::none);
  // Conversion has no bound constructor; JavaScript gets one only from convertFile.
  class_<ConversionJs>("Conversion")
      .function("route", &ConversionJs::route)
      .function("produced", &ConversionJs::produced)
      .function("json", &ConversionJs::json)
      .function("fileCount", &ConversionJs::fileCount)
      .function("filePath", &ConversionJs::filePath)
      .function("fileBytes", &ConversionJs::fileBytes);
  function("convertFile", &convertFileJs);

  function("imageRefusal", &imageRefusalJs);
  function("imageFileName", &imageFileNameJs);
  // MadeImage likewise has no constructor and comes only from makeImage.
  class_<MadeImageJs>("MadeImage")
      .function("ok", &MadeImageJs::ok)
      .function("error", &MadeImageJs::error)
      .function("record", &MadeImageJs::record)
      .function("view", &MadeImageJs::view);
  function("makeImage", &makeImageJs);
}
