#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vexmoor/app/reply.hpp"

// A package action (backup, MIDI export, voice SysEx export) as steps that
// a driver performs: the action decides what is read and written and where,
// the driver does the I/O and answers each step. The run never blocks, so
// an asynchronous driver runs it as well as a loop does:
//
//   PackageRun run(requestJson);
//   for (;;) {
//     const std::string step = run.next();   // {"kind": ...}
//     if (kind is "finished" or "failed") break;
//     run.complete(perform(step), bytesRead);
//   }
//
// A request (JSON):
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
// Steps (JSON), each answered with complete():
//   {"kind": "readEntry", "entryIndex": i}  → the entry's whole content as bytes
//   {"kind": "write", "path": "a/b.txt", "content": "text", "text": "..."}
//   {"kind": "write", "path": ..., "content": "bytes", "size": n}  → stepBytes()
//   {"kind": "write", "path": ..., "content": "entry", "entryIndex": i}
//   {"kind": "write", "path": ..., "content": "image"}
//   {"kind": "progress", "progress": ProgressState}
//   {"kind": "finished", "result": PackageResult}
//   {"kind": "failed", "failure": "the reason"}
// Every path is relative to the package folder, "/"-separated, each
// component safe, and claimed once: the manifest, the reports and the debug
// records name exactly the paths written.
namespace vexmoor::app {

class PackageRun {
 public:
  // A request that does not read (bad JSON, an unknown action or mode) gives
  // a run whose first step is "failed" with the reason.
  explicit PackageRun(std::string_view requestJson);
  PackageRun(PackageRun&&) noexcept;
  PackageRun& operator=(PackageRun&&) noexcept;
  ~PackageRun();

  // The step to perform now; the same step until complete() is called.
  const std::string& next();

  // The bytes of a "write" step whose content is "bytes".
  ByteSpan stepBytes() const;

  // The outcome of the current step: {"done": true} or {"done": false,
  // "message": "the failure's own text"}; `bytes` is a readEntry's content.
  // An outcome that does not read counts as a failure with the reason.
  void complete(std::string_view outcomeJson, ByteSpan bytes = {});

  // The report record with the action's backup record, once finished.
  std::string report() const;

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
};

// A new package folder's name: "Vexmoor_YYYY-MM-DD_HH-MM-SS" for a UTC
// moment in ms since 1970. Whoever creates the folder adds "_2", "_3", ...
// when the name is taken.
std::string packageFolderName(std::int64_t now);

// The name to try for a new package folder on attempt 1, 2, 3, ... when the
// earlier ones are taken: `name` itself, then "{name}_2", "{name}_3", ...
std::string packageFolderCandidate(std::string_view name, int attempt);

// A package's raw image status ("not-available", "created", ...) in the
// words the window shows; an unknown status as it is.
std::string rawImageStatusText(std::string_view status);

}  // namespace vexmoor::app
