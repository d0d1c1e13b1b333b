#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/package_steps.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A package action (backup, MIDI export, voice SysEx export) as steps that
// a driver performs: the action decides what is read and written and where,
// the driver does the I/O and answers each step. The run never blocks, so
// an asynchronous driver runs it as well as a loop does:
//
//   PackageRun run(request);
//   for (;;) {
//     const PackageStep& step = run.next();
//     if (step.kind == StepKind::finished || step.kind == StepKind::failed) break;
//     run.complete(perform(step));
//   }
//
// Steps, each answered with complete():
//   readEntry (entryIndex)        → StepOutcome::read(the entry's whole content)
//   write (relativePath, data)    → a text, bytes, source entry i or the image file
//   progress (progress)           → StepOutcome::ok() once reported
//   finished (result)             → the PackageResult
//   failed (failure)              → the reason
// Every path is relative to the package folder, "/"-separated, each
// component safe, and claimed once: the manifest, the reports and the debug
// records name exactly the paths written.
namespace vexmoor::app {

// What a front end hands over to start an action.
struct PackageRequest {
  PackageAction action = PackageAction::backup;
  BackupMode mode = BackupMode::file;  // the exports run in file mode only
  std::string backupFolderName;        // the package folder's name
  std::optional<SourceRecord> source;
  std::vector<ScannedFile> files;  // in source order
  std::vector<std::size_t> entriesWithoutData;  // indices of entries with no bytes
  std::optional<std::string> imageFileName;     // the picked image's name (image sources)
  std::vector<std::string> sessionLog;          // the window's log lines
  std::optional<BackupRecord> lastPackage;      // the exports' report carries it
  std::int64_t now = 0;                         // ms since 1970 UTC
};

class PackageRun {
 public:
  // A request that breaks the rules (a raw image for an export, no folder
  // name, an entry index out of range) gives a run whose first step is
  // `failed` with the reason.
  explicit PackageRun(PackageRequest request);
  PackageRun(PackageRun&&) noexcept;
  PackageRun& operator=(PackageRun&&) noexcept;
  ~PackageRun();

  // The step to perform now; the same step until complete() is called.
  const PackageStep& next();

  // The outcome of the current step, asked for with next() or not.
  void complete(StepOutcome outcome);

  // The report record with the action's backup record, once finished;
  // nothing for a request that broke the rules.
  const ReportRecord* report() const;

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

// A package's raw image status in the words the window shows.
using vexmoor::rawImageStatusText;

}  // namespace vexmoor::app
