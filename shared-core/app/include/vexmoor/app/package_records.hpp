#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/export/progress_state.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A package run as a driver that speaks text (the page) sees it: the
// request it writes, the steps it is given and the outcomes it answers.
// The run itself is PackageRun (package.hpp); json.hpp reads and writes
// these.
namespace vexmoor::app {

// A request as written. The action and mode stay names here: they are read
// with the request's own failure words ("unknown package action"). A run of
// a loaded source takes the load's source and files, so both may be left
// out.
struct PackageRequestRecord {
  std::string action;               // "backup", "midi" or "voice-sysex"
  std::optional<std::string> mode;  // "file" or "file-plus-raw"; backup only, file when absent
  std::string backupFolderName;
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;               // in source order
  std::vector<std::size_t> entriesWithoutData;  // indices of entries with no bytes
  std::optional<std::string> imageFileName;     // the picked image's name (image sources)
  std::vector<std::string> sessionLog;          // the window's log lines
  std::optional<BackupRecord> lastPackage;      // the exports' report carries it
  std::int64_t now = 0;                         // ms since 1970 UTC
};

template <class V, FieldsOf<PackageRequestRecord> R>
void fields(V& v, R& r) {
  v.field("action", r.action);
  v.field("mode", r.mode);
  v.field("backupFolderName", r.backupFolderName);
  v.field("source", r.source);
  v.omitEmpty("files", r.files);
  v.omitEmpty("entriesWithoutData", r.entriesWithoutData);
  v.field("imageFileName", r.imageFileName);
  v.field("sessionLog", r.sessionLog);
  v.field("lastPackage", r.lastPackage);
  v.field("now", r.now);
}

// The steps, one shape each, told apart by "kind" (and a write's by
// "content").

// The entry's whole content is wanted.
struct ReadEntryStep {
  std::size_t entryIndex = 0;
};

struct WriteTextStep {
  std::string path;
  std::string text;
};

// Bytes the run made; the driver asks the run for them.
struct WriteBytesStep {
  std::string path;
  std::size_t size = 0;
};

// The content of source entry `entryIndex`, as the driver holds it.
struct WriteEntryStep {
  std::string path;
  std::size_t entryIndex = 0;
};

// The picked disk image file, as the driver holds it.
struct WriteImageStep {
  std::string path;
};

struct ProgressStep {
  ProgressState progress;
};

struct FinishedStep {
  PackageResult result;
};

struct FailedStep {
  std::string failure;
};

using StepRecord = std::variant<ReadEntryStep, WriteTextStep, WriteBytesStep, WriteEntryStep, WriteImageStep,
                                ProgressStep, FinishedStep, FailedStep>;

template <class V, FieldsOf<ReadEntryStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "readEntry");
  v.field("entryIndex", r.entryIndex);
}

template <class V, FieldsOf<WriteTextStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "write");
  v.field("path", r.path);
  v.constant("content", "text");
  v.field("text", r.text);
}

template <class V, FieldsOf<WriteBytesStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "write");
  v.field("path", r.path);
  v.constant("content", "bytes");
  v.field("size", r.size);
}

template <class V, FieldsOf<WriteEntryStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "write");
  v.field("path", r.path);
  v.constant("content", "entry");
  v.field("entryIndex", r.entryIndex);
}

template <class V, FieldsOf<WriteImageStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "write");
  v.field("path", r.path);
  v.constant("content", "image");
}

template <class V, FieldsOf<ProgressStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "progress");
  v.field("progress", r.progress);
}

template <class V, FieldsOf<FinishedStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "finished");
  v.field("result", r.result);
}

template <class V, FieldsOf<FailedStep> R>
void fields(V& v, R& r) {
  v.constant("kind", "failed");
  v.field("failure", r.failure);
}

// A driver's answer for a step: done, or failed with the failure's own
// text.
struct OutcomeRecord {
  bool done = false;
  std::optional<std::string> message;
};

template <class V, FieldsOf<OutcomeRecord> R>
void fields(V& v, R& r) {
  v.field("done", r.done);
  v.field("message", r.message);
}

}  // namespace vexmoor::app
