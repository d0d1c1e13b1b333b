/*
 * Plans the voice SysEx export action, handling one source entry per planNext call. Output names
 * for every file with a voice-bank suffix are assigned up front. Each voice bank file gets a
 * queued read whose callback plans the bank outputs, queues them, and tallies frames and skipped
 * slots. The final call turns those totals into summary messages.
 */
#include <map>

#include "package_step_queue.hpp"
#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/sysex/voice_export.hpp"
#include "vexmoor/sysex/voice_export_files.hpp"
#include "vexmoor/sysex/voice_export_log.hpp"
#include "vexmoor/sysex/voice_names.hpp"

// The voice SysEx export action: every SY voice bank converted to a TG77-safe
// bank with its manifest and debug files. Any failed read or write fails the action.
namespace vexmoor::package_detail {
namespace {

class VoiceSysexPlan final : public ActionPlan {
 public:
  VoiceSysexPlan(const PackageActionRequest& request, PackagePathRegistry& paths) : request_(request), paths_(paths) {
    outcome_.rawImageStatus = RawImageStatus::notAvailable;
    outcome_.rawImageFailureReason = "Raw image backup was not requested by Voice SysEx export.";
    outcome_.midiDecode = freshMidiDecodeSummary(0);
    // The debug list is created up front, so it is present, possibly empty, even when no bank is
    // converted.
    outcome_.debugFilesWritten.emplace();
    outcome_.messages = {"ZI2DA77-safe Voice SysEx export started.",
                         "Voice SysEx Bank export started. MIDI, raw backup, and disk image outputs were not created."};
    std::vector<std::string> bankPaths;
    for (const SourceEntry& entry : request.sourceFiles) {
      // Names are keyed by suffix while conversion is gated by isVoiceBankFile, so convert keeps a
      // fallback for paths missing from names_.
      if (hasVoiceBankSuffix(entry.scanned)) bankPaths.push_back(entry.scanned.path);
    }
    names_ = uniqueVoiceOutputNames(bankPaths);
  }

  bool planNext(StepQueue& queue) override {
    if (next_ < request_.sourceFiles.size()) {
      planEntry(queue, next_++);
      return true;
    }
    if (!completed_) {
      completed_ = true;
      complete();
    }
    return false;
  }

  ActionOutcome& outcome() override { return outcome_; }

 private:
  void complete() {
    // The not-available message appears only when no bank was attempted at all.
    if (outcome_.voiceSoundAttempted == 0) {
      outcome_.messages.push_back(
          "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.");
    }
    const std::size_t written = outcome_.sysexExported;
    // With 2 banks of 32 frames each and 3 skipped slots, the message reads 2 file(s), 64
    // frame(s), 3 skipped slot(s).
    if (written > 0) {
      outcome_.messages.push_back("ZI2DA77-safe Voice SysEx exported: " + std::to_string(written) + " file(s), " +
                                  std::to_string(frames_) + " frame(s), " + std::to_string(skipped_) +
                                  " skipped slot(s).");
      outcome_.messages.push_back("Voice SysEx Bank export complete: " + std::to_string(written) + " .syx file(s).");
    } else {
      outcome_.messages.push_back("No valid Voice SysEx Bank .syx files were created.");
    }
  }

  void reportProgress(StepQueue& queue, std::size_t index, const std::string& verb) {
    queue.pushProgress({ProgressPhase::exporting, index + 1, request_.sourceFiles.size(),
                        verb + " " + request_.sourceFiles[index].scanned.path});
  }

  void planEntry(StepQueue& queue, std::size_t index) {
    const SourceEntry& entry = request_.sourceFiles[index];
    // An entry without data gets no progress step.
    if (!entry.hasData) return;
    // Files that are not voice banks are not read; they get only a skipped progress step.
    if (!isVoiceBankFile(entry.scanned)) {
      reportProgress(queue, index, "SysEx export skipped");
      return;
    }
    queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                     convert(queue, index, read.bytes);
                   }));
  }

  void convert(StepQueue& queue, std::size_t index, const Bytes& bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    const auto mapped = names_.find(file.path);
    const std::string natural = mapped != names_.end() ? mapped->second : uniqueVoiceOutputNames({file.path}).begin()->second;
    VoiceBankOutputs planned = planVoiceBankOutputs(file.path, file.name, bytes, natural, paths_);
    // Every converted file counts as attempted, whether or not a bank comes out of it.
    outcome_.voiceSoundAttempted += 1;
    for (PackagePathChange& change : planned.changes) outcome_.packagePathChanges.push_back(std::move(change));
    // Planned files and debug paths are queued and recorded whether or not a bank was built.
    queue.pushOutputs(planned.files);
    for (const std::string& debug : planned.debugPaths) outcome_.debugFilesWritten->push_back(debug);

    const VoiceExportResult& r = planned.result;
    if (planned.hasBank) {
      outcome_.sysexExported += 1;
      outcome_.voiceSoundConverted += 1;
      frames_ += r.framesWritten;
      skipped_ += r.slotsSkipped;
      outcome_.sysexFiles.push_back({file.path, std::nullopt, planned.bankPath, planned.manifestPath,
                                     "zi2da77-safe-voice-bank", r.confidence, r.warnings});
      for (std::string& line : voiceExportLogLines(r, planned.bankPath, planned.manifestPath)) {
        outcome_.messages.push_back(std::move(line));
      }
    } else {
      // A file that gives no bank is counted as unsupported, not failed, with the exporter's
      // message.
      outcome_.unsupportedVoiceSound += 1;
      outcome_.messages.push_back(file.path + ": " + r.message);
    }
    reportProgress(queue, index, "Voice SysEx export checked");
  }

  const PackageActionRequest& request_;
  PackagePathRegistry& paths_;
  ActionOutcome outcome_;
  std::map<std::string, std::string> names_;
  std::size_t next_ = 0;
  // frames_ and skipped_ only feed the completion message.
  std::size_t frames_ = 0;
  std::size_t skipped_ = 0;
  bool completed_ = false;
};

}  // namespace

std::unique_ptr<ActionPlan> voiceSysexPlan(const PackageActionRequest& request, PackagePathRegistry& paths) {
  return std::make_unique<VoiceSysexPlan>(request, paths);
}

}  // namespace vexmoor::package_detail
