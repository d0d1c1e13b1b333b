/*
 * Plans the backup action one step at a time. BackupPlan is driven by repeated planNext calls: one
 * call per source entry, then one for the image, then a last call that adds the completion message
 * and returns false. The constructor fixes every original's package path through the shared path
 * registry before anything is queued. Writes go on the step queue with callbacks that update the
 * outcome when each write finishes.
 */
#include "package_step_queue.hpp"
#include "vexmoor/export/package_naming.hpp"

// The backup action: every source file copied unchanged to
// "original_files/{path}", and the image file to "image/{name}" in
// "file-plus-raw" mode. A copy that fails is counted and the backup goes on.
namespace vexmoor::package_detail {
namespace {

constexpr const char* kNoBytes = "No readable file bytes are available.";

class BackupPlan final : public ActionPlan {
 public:
  // total_ counts the image whenever a name is given, since progress totals are set here before
  // the mode is checked.
  BackupPlan(const PackageActionRequest& request, PackagePathRegistry& paths) : request_(request), paths_(paths) {
    const RawImagePlan raw = rawImagePlan(request.mode);
    outcome_.rawImageStatus = raw.status;
    outcome_.rawImageFailureReason = raw.reason;
    outcome_.midiDecode = freshMidiDecodeSummary(0);
    outcome_.messages.push_back("Backup-only package started. MIDI and SysEx export were not run.");
    total_ = request.sourceFiles.size() + (request.imageFileName ? 1 : 0);

    std::vector<std::string> sourcePaths;
    for (const SourceEntry& entry : request.sourceFiles) sourcePaths.push_back(entry.scanned.path);
    // Every original's path is claimed up front, so later claims, such as the image's, cannot take
    // a name an original needs.
    originalPaths_ = assignOriginalPaths(sourcePaths, paths);
    for (std::size_t i = 0; i < sourcePaths.size(); ++i) {
      const std::string asIs = "original_files/" + sourcePaths[i];
      const std::string natural = PackagePathRegistry::safePath(asIs);
      // The manifest names every original written anywhere but under its own path.
      if (originalPaths_[i] != asIs) outcome_.movedOriginals[i] = originalPaths_[i];
      // A path change is recorded only when the registry's claim differs from the sanitized path;
      // sanitizing alone is not reported.
      if (originalPaths_[i] != natural) {
        outcome_.packagePathChanges.push_back({sourcePaths[i], natural, originalPaths_[i]});
      }
    }
  }

  // Each call plans at most one step and returns true while work remains; the driver must keep
  // calling until it returns false.
  bool planNext(StepQueue& queue) override {
    if (next_ < request_.sourceFiles.size()) {
      planEntry(queue, next_++);
      return true;
    }
    // The image uses one call even when no image is queued, because the mode is not filePlusRaw or
    // no name was given.
    if (!imageDone_) {
      imageDone_ = true;
      if (request_.imageFileName && request_.mode == BackupMode::filePlusRaw) planImage(queue);
      return true;
    }
    // The completion message is added once; any later calls just return false.
    if (!completed_) {
      completed_ = true;
      outcome_.messages.push_back("Backup-only package complete.");
    }
    return false;
  }

  ActionOutcome& outcome() override { return outcome_; }

 private:
  void copyFailed(std::size_t index, const std::string& reason) {
    const std::string& path = request_.sourceFiles[index].scanned.path;
    outcome_.failedFiles += 1;
    outcome_.copyFailures[index] = reason;
    outcome_.messages.push_back("Could not copy " + path + ": " + reason);
  }

  void planEntry(StepQueue& queue, std::size_t index) {
    const SourceEntry& entry = request_.sourceFiles[index];
    // An entry without data is counted as a failed copy straight away, with no write queued.
    if (!entry.hasData) {
      copyFailed(index, kNoBytes);
      return;
    }
    // The callback captures this and the queue by reference, so both must outlive every queued
    // step; progress is pushed only after a successful write, numbered index + 1 of total_.
    queue.pushWrite(originalPaths_[index], EntryContent{index}, [this, index, &queue](StepOutcome&& outcome) {
      if (!outcome.done) {
        copyFailed(index, outcome.message);
        return;
      }
      outcome_.copiedFiles += 1;
      queue.pushProgress(
          {ProgressPhase::fileBackup, index + 1, total_, "Copied " + request_.sourceFiles[index].scanned.path});
    });
  }

  void planImage(StepQueue& queue) {
    const std::string& imageName = *request_.imageFileName;
    // The image name is sanitized and put under image/ before being claimed; a claim that differs
    // from that path is reported as a path change.
    const std::string natural = PackagePathRegistry::safePath("image/" + sanitizeName(imageName));
    const std::string target = paths_.claim(natural);
    if (target != natural) outcome_.packagePathChanges.push_back({imageName, natural, target});
    queue.pushWrite(target, ImageFileContent{}, [this, target, imageName](StepOutcome&& outcome) {
      if (!outcome.done) {
        // A failed image copy counts as a failed file and marks the raw image failed with the
        // write's message.
        outcome_.failedFiles += 1;
        outcome_.rawImageStatus = RawImageStatus::failed;
        outcome_.rawImageFailureReason = outcome.message;
        outcome_.messages.push_back("Could not copy image " + imageName + ": " + outcome.message);
        return;
      }
      // The package now holds the image itself.
      outcome_.rawImageStatus = RawImageStatus::created;
      outcome_.rawImageFilename = target;
      outcome_.rawImageFailureReason.clear();
      outcome_.messages.push_back("Image source copied to " + target + ".");
    });
  }

  // request_ and paths_ are references, so the request and the registry must outlive the plan.
  const PackageActionRequest& request_;
  PackagePathRegistry& paths_;
  ActionOutcome outcome_;
  std::vector<std::string> originalPaths_;
  std::size_t total_ = 0;
  std::size_t next_ = 0;
  bool imageDone_ = false;
  bool completed_ = false;
};

}  // namespace

std::unique_ptr<ActionPlan> backupPlan(const PackageActionRequest& request, PackagePathRegistry& paths) {
  return std::make_unique<BackupPlan>(request, paths);
}

}  // namespace vexmoor::package_detail
