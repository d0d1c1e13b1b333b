/*
 * Runs a package action as a series of steps that the caller performs one at a time. The caller
 * asks next for a step, which can be to read an entry, write a file, report progress, or the final
 * finished or failed step. The caller carries that step out and passes its outcome to complete,
 * which hands it to the handler queued with the step. Machine chooses the action's plan and lets
 * it queue work piece by piece. When the plan is done, Machine queues the finishing writes, and it
 * turns a failure on the queue into the final failed step.
 */
#include "vexmoor/export/package_steps.hpp"

#include <variant>

#include "package_step_queue.hpp"

namespace vexmoor {

using package_detail::ActionPlan;
using package_detail::StepQueue;

namespace package_detail {

void StepQueue::pushRead(std::size_t entryIndex, StepHandler onOutcome) {
  PackageStep step;
  step.kind = StepKind::readEntry;
  step.entryIndex = entryIndex;
  push(std::move(step), std::move(onOutcome));
}

// Each output's content, whichever variant it holds, is moved into its write step, so the outputs
// are left moved-from. Any failed write stops the action through requireDone.
void StepQueue::pushOutputs(std::vector<FileOutput>& outputs) {
  for (FileOutput& output : outputs) {
    std::visit([&](auto& content) { pushWrite(output.path, std::move(content), requireDone(*this, {})); },
               output.content);
  }
}

void StepQueue::pushWrite(std::string relativePath, WriteData data, StepHandler onOutcome) {
  PackageStep step;
  step.kind = StepKind::write;
  step.relativePath = std::move(relativePath);
  step.data = std::move(data);
  push(std::move(step), std::move(onOutcome));
}

void StepQueue::pushProgress(ProgressState progress) {
  PackageStep step;
  step.kind = StepKind::progress;
  step.progress = std::move(progress);
  // A progress step has no handler, so its outcome is dropped.
  push(std::move(step), {});
}

void StepQueue::completeFront(StepOutcome&& outcome) {
  // The step leaves the queue before its handler runs, so a handler that pushes new steps or calls
  // fail acts on a queue that no longer holds this step.
  Pending done = std::move(pending_.front());
  pending_.pop_front();
  if (done.onOutcome) done.onOutcome(std::move(outcome));
}

StepHandler requireDone(StepQueue& queue, std::function<void(StepOutcome&&)> onDone) {
  // The queue is captured by reference, so it must outlive the handler.
  return [&queue, onDone = std::move(onDone)](StepOutcome&& outcome) {
    if (!outcome.done) {
      queue.fail(outcome.message);
      return;
    }
    if (onDone) onDone(std::move(outcome));
  };
}

std::string replaceFirstLineStartingWith(const std::string& text, const std::string& prefix,
                                         const std::string& line) {
  std::size_t start = 0;
  // start can equal the size, so a text that ends in a newline still has its empty last line
  // checked.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // The length check stops a match from reaching past the end of this line. For text
    // "a\nkey=1\n", prefix "key=" and line "key=2", the second line matches and the result is
    // "a\nkey=2\n".
    if (text.compare(start, prefix.size(), prefix) == 0 && end - start >= prefix.size()) {
      return text.substr(0, start) + line + text.substr(end);
    }
    start = end + 1;
  }
  return text;
}

}  // namespace package_detail

// request and paths are declared before plan, so both exist when the constructor builds the plan
// from them.
struct PackageSteps::Machine {
  enum class Stage { action, finishing, ended };

  PackageActionRequest request;
  PackagePathRegistry paths;
  StepQueue queue;
  std::unique_ptr<ActionPlan> plan;
  PackageResult result;
  PackageStep current;
  Stage stage = Stage::action;

  explicit Machine(PackageActionRequest given) : request(std::move(given)) {
    switch (request.action) {
      case PackageAction::backup:
        plan = package_detail::backupPlan(request, paths);
        break;
      case PackageAction::voiceSysex:
        plan = package_detail::voiceSysexPlan(request, paths);
        break;
      case PackageAction::midi:
        plan = package_detail::midiExportPlan(request, paths);
        break;
    }
  }

  void end(PackageStep last) {
    current = std::move(last);
    stage = Stage::ended;
  }

  // Loops until it can return a step. A hard failure ends the run at once; queued steps come next,
  // then a noted failure, then more planned work. When the finishing writes are also done, it
  // returns the finished step. After the end it keeps returning the same final step.
  const PackageStep& next() {
    while (stage != Stage::ended) {
      if (queue.failure()) {
        PackageStep failed;
        failed.kind = StepKind::failed;
        failed.failure = *queue.failure();
        end(std::move(failed));
      } else if (!queue.empty()) {
        // The front step stays queued until complete is called, so calling next twice returns the
        // same step.
        return queue.front();
      } else if (queue.failureAfterQueued()) {
        PackageStep failed;
        failed.kind = StepKind::failed;
        failed.failure = *queue.failureAfterQueued();
        end(std::move(failed));
      } else if (stage == Stage::action) {
        // planNext may queue nothing and still return true; the loop then asks it again.
        if (!plan->planNext(queue)) {
          stage = Stage::finishing;
          // The finishing step records into request.report, which report() returns afterwards.
          package_detail::planFinish(request, plan->outcome(), request.report, result, queue);
        }
      } else {
        PackageStep finished;
        finished.kind = StepKind::finished;
        finished.result = result;
        end(std::move(finished));
      }
    }
    return current;
  }
};

PackageSteps::PackageSteps(PackageActionRequest request)
    : machine_(std::make_unique<Machine>(std::move(request))) {}
PackageSteps::PackageSteps(PackageSteps&&) noexcept = default;
PackageSteps& PackageSteps::operator=(PackageSteps&&) noexcept = default;
PackageSteps::~PackageSteps() = default;

const PackageStep& PackageSteps::next() { return machine_->next(); }

void PackageSteps::complete(StepOutcome outcome) {
  // An outcome that arrives after the end, or when nothing is queued, is ignored.
  if (machine_->stage == Machine::Stage::ended || machine_->queue.empty()) return;
  machine_->queue.completeFront(std::move(outcome));
}

const ReportRecord& PackageSteps::report() const { return machine_->request.report; }

}  // namespace vexmoor
