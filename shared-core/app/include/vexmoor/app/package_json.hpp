#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vexmoor/app/reply.hpp"

// A package run for a driver that speaks JSON (the page): the same run as
// PackageRun, its request, steps and outcomes as text.
//
// A request:
//   {"action": "backup" | "midi" | "voice-sysex",
//    "mode": "file" | "file-plus-raw" (backup only; default "file"),
//    "backupFolderName": the package folder's name,
//    "source": SourceRecord, "files": [ScannedFile] in source order,
//    "entriesWithoutData": [indices of entries with no bytes] (optional),
//    "imageFileName": the picked image's name (image sources),
//    "sessionLog": [the window's log lines],
//    "lastPackage": the last package's BackupRecord (optional; the exports'
//                   report carries it),
//    "now": ms since 1970 UTC}
//
// Steps:
//   {"kind": "readEntry", "entryIndex": i}  → the entry's whole content as bytes
//   {"kind": "write", "path": "a/b.txt", "content": "text", "text": "..."}
//   {"kind": "write", "path": ..., "content": "bytes", "size": n}  → stepBytes()
//   {"kind": "write", "path": ..., "content": "entry", "entryIndex": i}
//   {"kind": "write", "path": ..., "content": "image"}
//   {"kind": "progress", "progress": ProgressState}
//   {"kind": "finished", "result": PackageResult}
//   {"kind": "failed", "failure": "the reason"}
namespace vexmoor::app {

class LoadedSource;

class PackageRunJson {
 public:
  // A request that does not read (bad JSON, an unknown action or mode) gives
  // a run whose first step is "failed" with the reason.
  explicit PackageRunJson(std::string_view requestJson);
  // A run of a loaded source: the request names no "source" or "files", the
  // load's are taken (and copied: the run outlives the load).
  PackageRunJson(std::string_view requestJson, const LoadedSource& loaded);
  PackageRunJson(PackageRunJson&&) noexcept;
  PackageRunJson& operator=(PackageRunJson&&) noexcept;
  ~PackageRunJson();

  // The step to perform now; the same step until complete() is called.
  const std::string& next();

  // The bytes of a "write" step whose content is "bytes".
  ByteSpan stepBytes() const;

  // The outcome of the current step: {"done": true} or {"done": false,
  // "message": "the failure's own text"}; `bytes` is a readEntry's content.
  // An outcome that does not read counts as a failure with the reason.
  void complete(std::string_view outcomeJson, ByteSpan bytes = {});

  // The report record with the action's backup record, once finished;
  // null for a request that did not read.
  std::string report() const;

 private:
  PackageRunJson(std::string_view requestJson, const LoadedSource* loaded);

  struct Machine;
  std::unique_ptr<Machine> machine_;
};

}  // namespace vexmoor::app
