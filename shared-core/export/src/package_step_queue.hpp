#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/export/package_paths.hpp"
#include "vexmoor/export/package_steps.hpp"

// The inside of the step machine: a queue of steps, each with what to do
// with its outcome, and the per-action planners that fill it.
namespace vexmoor::package_detail {

using StepHandler = std::function<void(StepOutcome&&)>;

class StepQueue {
 public:
  void push(PackageStep step, StepHandler onOutcome) {
    pending_.push_back(Pending{std::move(step), std::move(onOutcome)});
  }

  void pushRead(std::size_t entryIndex, StepHandler onOutcome);
  void pushWrite(std::string relativePath, WriteData data, StepHandler onOutcome);
  // The writes of one file's planned outputs, in order; any failure fails the action.
  void pushOutputs(std::vector<FileOutput>& outputs);
  void pushProgress(ProgressState progress);

  // Ends the action with a failure: nothing queued is performed.
  void fail(std::string message) {
    failure_ = std::move(message);
    pending_.clear();
  }

  // Notes a failure that ends the action once every queued step is done;
  // the first one noted is the one reported.
  void failAfterQueued(std::string message) {
    if (!failureAfterQueued_) failureAfterQueued_ = std::move(message);
  }
  const std::optional<std::string>& failureAfterQueued() const { return failureAfterQueued_; }

  bool empty() const { return pending_.empty(); }
  const PackageStep& front() const { return pending_.front().step; }
  const std::optional<std::string>& failure() const { return failure_; }

  // Takes the front step off and hands its outcome to its handler.
  void completeFront(StepOutcome&& outcome);

 private:
  struct Pending {
    PackageStep step;
    StepHandler onOutcome;
  };
  std::deque<Pending> pending_;
  std::optional<std::string> failure_;
  std::optional<std::string> failureAfterQueued_;
};

// A handler for a step whose failure fails the whole action.
StepHandler requireDone(StepQueue& queue, std::function<void(StepOutcome&&)> onDone);

// One action's own work, entry by entry, before the finishing step.
class ActionPlan {
 public:
  virtual ~ActionPlan() = default;
  // Queues the steps of the next piece of work (possibly none); false once
  // the action's own work is over.
  virtual bool planNext(StepQueue& queue) = 0;
  // What the finishing step records; complete once planNext answered false.
  virtual ActionOutcome& outcome() = 0;
};

std::unique_ptr<ActionPlan> backupPlan(const PackageActionRequest& request, PackagePathRegistry& paths);
std::unique_ptr<ActionPlan> midiExportPlan(const PackageActionRequest& request, PackagePathRegistry& paths);
std::unique_ptr<ActionPlan> voiceSysexPlan(const PackageActionRequest& request, PackagePathRegistry& paths);

// The finishing step: records the outcome in the report's backup record,
// fills `result`, and queues the reports, the log and the manifest.
void planFinish(const PackageActionRequest& request, ActionOutcome& outcome, ReportRecord& report,
                PackageResult& result, StepQueue& queue);

// The text with its first line that begins with `prefix` replaced by `line`.
std::string replaceFirstLineStartingWith(const std::string& text, const std::string& prefix,
                                         const std::string& line);

}  // namespace vexmoor::package_detail
