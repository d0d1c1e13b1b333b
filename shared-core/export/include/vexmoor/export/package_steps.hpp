#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/progress_state.hpp"

// A package action as a sequence of steps that a driver performs: the
// action decides what to read and write and in which order, the driver does
// the I/O (native files, host commands or a browser folder handle) and
// reports each step's outcome. The machine never blocks and holds no
// callbacks, so an asynchronous driver runs it as well as a loop does:
//
//   PackageSteps steps(request);
//   for (;;) {
//     const PackageStep& step = steps.next();
//     if (step.kind == StepKind::finished || step.kind == StepKind::failed) break;
//     steps.complete(perform(step));
//   }
namespace vexmoor {

enum class StepKind {
  readEntry,  // hand over the whole content of source entry `entryIndex`
  write,      // write `data` to `relativePath` inside the package
  progress,   // report `progress`
  finished,   // the package is written: `result`
  failed,     // the action failed: `failure`; files already written stay
};

// The content of source entry i, as the driver holds it (picked file,
// file on disk or bytes); it never passes through the machine.
struct EntryContent {
  std::size_t index = 0;
};

// The picked disk image file, as the driver holds it.
struct ImageFileContent {};

// A text (written as UTF-8), bytes made by the action, or content the driver holds.
using WriteData = std::variant<std::string, Bytes, EntryContent, ImageFileContent>;

struct PackageStep {
  StepKind kind = StepKind::finished;
  std::size_t entryIndex = 0;  // readEntry
  std::string relativePath;    // write: "/"-separated, every component already safe
  WriteData data;              // write
  ProgressState progress;      // progress
  std::optional<PackageResult> result;  // finished
  std::string failure;                  // failed
};

// What the driver answers for a step.
struct StepOutcome {
  bool done = true;
  std::string message;  // the failure's own text
  Bytes bytes;          // readEntry: the entry's content

  static StepOutcome ok() { return {}; }
  static StepOutcome read(Bytes content) { return {true, {}, std::move(content)}; }
  static StepOutcome failedWith(std::string text) { return {false, std::move(text), {}}; }
};

class PackageSteps {
 public:
  // "backup" runs the backup action, "voice-sysex" the voice SysEx action,
  // anything else the MIDI export action; each ends with the finishing step.
  explicit PackageSteps(PackageActionRequest request);
  PackageSteps(PackageSteps&&) noexcept;
  PackageSteps& operator=(PackageSteps&&) noexcept;
  ~PackageSteps();

  // The step to perform now; the same step until complete() is called.
  // After `finished` or `failed` it stays there.
  const PackageStep& next();

  // The outcome of the step next() answered (a progress step is "done" once reported).
  void complete(StepOutcome outcome);

  // The report record with the action's backup record, once finished.
  const ReportRecord& report() const;

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
};

}  // namespace vexmoor
