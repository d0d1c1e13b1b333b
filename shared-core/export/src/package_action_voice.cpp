#include <map>

#include "package_step_queue.hpp"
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
    outcome_.rawImageStatus = "not-available";
    outcome_.rawImageFailureReason = "Raw image backup was not requested by Voice SysEx export.";
    outcome_.midiDecode = freshMidiDecodeSummary(0);
    outcome_.debugFilesWritten.emplace();
    outcome_.messages = {"ZI2DA77-safe Voice SysEx export started.",
                         "Voice SysEx Bank export started. MIDI, raw backup, and disk image outputs were not created."};
    std::vector<std::string> bankPaths;
    for (const SourceEntry& entry : request.sourceFiles) {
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
    if (outcome_.voiceSoundAttempted == 0) {
      outcome_.messages.push_back(
          "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.");
    }
    const std::size_t written = outcome_.sysexExported;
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
    queue.pushProgress({"export", index + 1, request_.sourceFiles.size(),
                        verb + " " + request_.sourceFiles[index].scanned.path});
  }

  void planEntry(StepQueue& queue, std::size_t index) {
    const SourceEntry& entry = request_.sourceFiles[index];
    if (!entry.hasData) return;
    if (!isVoiceBankFile(entry.scanned)) {
      reportProgress(queue, index, "SysEx export skipped");
      return;
    }
    queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                     convert(queue, index, read.bytes);
                   }));
  }

  // The package paths of bank B: the bank, then its manifest and debug files.
  static std::vector<std::string> bankPaths(const std::string& bank) {
    const VoiceExportFileNames side = voiceExportFileNames(bank);
    const std::string debugFolder = std::string(kVoiceDebugFolder) + "/";
    return {std::string(kVoiceBankFolder) + "/" + bank, debugFolder + side.manifest, debugFolder + side.debugJson,
            debugFolder + side.debugText};
  }

  // The bank name B, numbered when the bank or one of its side files would
  // land on an output already in the package.
  std::string freeBankName(const std::string& name) const {
    for (int n = 1;; ++n) {
      const std::string candidate = PackagePathRegistry::numberedName(name, n);
      bool free = true;
      for (const std::string& path : bankPaths(candidate)) {
        free = free && paths_.isFree(PackagePathRegistry::safePath(path));
      }
      if (free) return candidate;
    }
  }

  void convert(StepQueue& queue, std::size_t index, const Bytes& bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    const VoiceExportResult r = exportVoiceBank(file.name, bytes);
    const auto mapped = names_.find(file.path);
    const std::string natural = mapped != names_.end() ? mapped->second : r.sysexFileName;
    const std::string bank = freeBankName(natural);
    const std::vector<std::string> naturalPaths = bankPaths(natural);
    const std::vector<std::string> givenPaths = bankPaths(bank);
    std::map<std::string, std::string> safeOf;  // relative path → the safe path claimed for it
    for (std::size_t i = 0; i < givenPaths.size(); ++i) {
      safeOf[givenPaths[i]] = paths_.claim(givenPaths[i]);
    }
    outcome_.voiceSoundAttempted += 1;

    const bool hasBank = (r.status == "success" || r.status == "partial") && r.sysexBytes;
    for (VoiceExportFile& output : voiceExportFiles(r, bank)) {
      const std::string& target = safeOf[output.relativePath];
      for (std::size_t i = 0; i < givenPaths.size(); ++i) {
        if (givenPaths[i] != output.relativePath) continue;
        const std::string naturalSafe = PackagePathRegistry::safePath(naturalPaths[i]);
        if (naturalSafe != target) outcome_.packagePathChanges.push_back({file.path, naturalSafe, target});
      }
      const bool isBank = output.relativePath == givenPaths[0];
      if (isBank) {
        queue.pushWrite(target, std::move(output.content), requireDone(queue, {}));
      } else {
        queue.pushWrite(target, std::string(output.content.begin(), output.content.end()), requireDone(queue, {}));
      }
      if (output.relativePath == givenPaths[2] || output.relativePath == givenPaths[3]) {
        outcome_.debugFilesWritten->push_back(output.relativePath);
      }
    }

    const std::string bankPath = givenPaths[0];
    const std::string manifestPath = givenPaths[1];
    if (hasBank) {
      outcome_.sysexExported += 1;
      outcome_.voiceSoundConverted += 1;
      frames_ += r.framesWritten;
      skipped_ += r.slotsSkipped;
      outcome_.sysexFiles.push_back(
          {file.path, std::nullopt, bankPath, manifestPath, "zi2da77-safe-voice-bank", r.confidence, r.warnings});
      for (std::string& line : voiceExportLogLines(r, bankPath, manifestPath)) {
        outcome_.messages.push_back(std::move(line));
      }
    } else {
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
  std::size_t frames_ = 0;
  std::size_t skipped_ = 0;
  bool completed_ = false;
};

}  // namespace

std::unique_ptr<ActionPlan> voiceSysexPlan(const PackageActionRequest& request, PackagePathRegistry& paths) {
  return std::make_unique<VoiceSysexPlan>(request, paths);
}

}  // namespace vexmoor::package_detail
