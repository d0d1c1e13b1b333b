/*
 * Plans the MIDI export action, handling one source entry per planNext call. For each candidate it
 * queues a read, and inside the read's callback, once the bytes are there, it picks the route.
 * Standard MIDI is copied. Kxx and KSEQ candidates try the song-block decoder first and fall back
 * to the experimental decoder or the strict converter. Files that intake marked as holding a song
 * try only the song-block decoder. Clean MIDI names for Kxx files are assigned up front, so a Kxx
 * file gets the same name whichever decoder handles it. The exported, attempted and converted
 * counters build up in the callbacks and are copied into the outcome on the final call.
 */
#include <cstdint>
#include <map>

#include "package_step_queue.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/song/song_file.hpp"

// The MIDI export action: Standard MIDI files checked and copied; song files
// whose song block validates converted by the song-block decoder (with their
// debug files); other Kxx files by the experimental decoder (with their debug
// files) and other KSEQ candidates by the strict converter. Any failed read
// or write fails the action.
namespace vexmoor::package_detail {
namespace {

constexpr const char* kNotStandardMidi = "Not a Standard MIDI file: it does not begin with an MThd header chunk.";

// "MThd", a big-endian length of at least 6, and that many bytes after it.
bool beginsWithMidiHeaderChunk(ByteView bytes) {
  if (bytes.size() < 8 || bytes[0] != 'M' || bytes[1] != 'T' || bytes[2] != 'h' || bytes[3] != 'd') return false;
  std::uint64_t length = 0;
  // The four length bytes are folded big-endian: 00 00 00 06 gives 6, so the file needs at least
  // 14 bytes.
  for (std::size_t i = 4; i < 8; ++i) length = (length << 8) | bytes[i];
  // The subtraction cannot wrap, since fewer than 8 bytes already returned false.
  return length >= 6 && bytes.size() - 8 >= length;
}

class MidiExportPlan final : public ActionPlan {
 public:
  MidiExportPlan(const PackageActionRequest& request, PackagePathRegistry& paths) : request_(request), paths_(paths) {
    outcome_.rawImageStatus = RawImageStatus::notAvailable;
    outcome_.rawImageFailureReason = "Raw image backup was not requested by MIDI export.";
    outcome_.messages.push_back(
        "MIDI-only export started. SysEx, raw backup, and disk image outputs were not created.");
    std::vector<std::string> kxxPaths;
    for (const SourceEntry& entry : request.sourceFiles) {
      if (isKxxFile(entry.scanned)) kxxPaths.push_back(entry.scanned.path);
    }
    // The Kxx count is set here from names and detection alone; convertSong takes back each Kxx
    // file the song-block decoder handles.
    outcome_.midiDecode = freshMidiDecodeSummary(kxxPaths.size());
    names_ = assignCleanMidiNames(kxxPaths);
  }

  bool planNext(StepQueue& queue) override {
    if (next_ < request_.sourceFiles.size()) {
      planEntry(queue, next_++);
      return true;
    }
    // The summary message and counters are written once; later calls just return false.
    if (!completed_) {
      completed_ = true;
      outcome_.messages.push_back(exported_ > 0 ? "MIDI-only export complete: " + std::to_string(exported_) +
                                                      " file(s)."
                                                : "No exportable MIDI data found.");
      outcome_.midiExported = exported_;
      outcome_.kseqAttempted = attempted_;
      outcome_.kseqConverted = converted_;
    }
    return false;
  }

  ActionOutcome& outcome() override { return outcome_; }

 private:
  // The safe path for an output of `source`, numbered when taken.
  std::string claimFor(const std::string& source, const std::string& relativePath) {
    const std::string claimed = paths_.claim(relativePath);
    notePathChange(outcome_.packagePathChanges, source, relativePath, claimed);
    return claimed;
  }

  void reportChecked(StepQueue& queue, std::size_t index) {
    // Progress counts are index + 1 of all source entries, not of MIDI candidates only.
    queue.pushProgress({ProgressPhase::exporting, index + 1, request_.sourceFiles.size(),
                        "MIDI export checked " + request_.sourceFiles[index].scanned.path});
  }

  void planEntry(StepQueue& queue, std::size_t index) {
    const SourceEntry& entry = request_.sourceFiles[index];
    // An entry without data is skipped with no progress step and no failure count, unlike in the
    // backup action.
    if (!entry.hasData) return;
    const ScannedFile& file = entry.scanned;
    // A MIDI detection marked unsupported is not copied; it falls through to the Kxx, KSEQ and
    // song checks, and otherwise gets only a progress step.
    if (file.detection.type == DetectionType::midi && !file.detection.unsupported) {
      queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                       copyStandardMidi(queue, index, std::move(read.bytes));
                     }));
      return;
    } else if (isKxxFile(file)) {
      queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                       // On song-block success progress is reported here; otherwise convertKxx
                       // reports its own.
                       if (convertSong(queue, index, read.bytes)) {
                         reportChecked(queue, index);
                       } else {
                         convertKxx(queue, index, read.bytes);
                       }
                     }));
      return;
    } else if (file.detection.type == DetectionType::kseqCandidate) {
      queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                       if (convertSong(queue, index, read.bytes)) {
                         reportChecked(queue, index);
                       } else {
                         convertKseq(queue, index, read.bytes);
                       }
                     }));
      return;
    } else if (file.song) {
      // Other files are not read: only intake's word that a song is there
      // makes an All Data file worth reading here.
      queue.pushRead(index, requireDone(queue, [this, index, &queue](StepOutcome&& read) {
                       // The result is ignored: a file without a valid song block gets only the
                       // progress step, with no other decoder tried.
                       convertSong(queue, index, read.bytes);
                       reportChecked(queue, index);
                     }));
      return;
    }
    // All other entries are not read and get only a progress step.
    reportChecked(queue, index);
  }

  // A file named or detected as MIDI goes to "midi/" only when its bytes,
  // as read, are one; otherwise it is listed as not exported.
  void copyStandardMidi(StepQueue& queue, std::size_t index, Bytes bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    // The bytes decide, not the name or detection, so a file with a MIDI extension but no valid
    // header is listed as not exported.
    if (beginsWithMidiHeaderChunk(bytes)) {
      const std::string target = claimFor(file.path, "midi/" + midiOutputNameFor(file.name));
      // A copied file's write has no callback of its own.
      queue.pushWrite(target, std::move(bytes), requireDone(queue, {}));
      exported_ += 1;
      outcome_.messages.push_back(file.path + ": Standard MIDI copied.");
    } else {
      // Invalid MIDI files go into kseqFailures, the list all MIDI-route failures here share.
      outcome_.kseqFailures.push_back(file.path + ": " + kNotStandardMidi);
      outcome_.messages.push_back(file.path + ": MIDI not exported: " + kNotStandardMidi);
    }
    reportChecked(queue, index);
  }


  // Queues the writes of one file's planned outputs, in order.
  void pushOutputs(StepQueue& queue, std::vector<FileOutput>& files, std::vector<PackagePathChange>& changes) {
    // Files are queued in the order the planner returned them, then that planner's path changes
    // are appended.
    queue.pushOutputs(files);
    for (PackagePathChange& change : changes) outcome_.packagePathChanges.push_back(std::move(change));
  }

  // The natural MIDI name of a song file: a Kxx file keeps the name the
  // experimental decoder would give it, any other the strict converter's.
  std::string songName(const ScannedFile& file) const {
    // names_ holds only Kxx paths, so KSEQ candidates and other song files take the strict
    // converter's naming.
    const auto mapped = names_.find(file.path);
    return mapped != names_.end() ? mapped->second : midiOutputNameFor(file.name);
  }

  // Converts the file by its song block and answers true when the block
  // validates; otherwise nothing is planned and the older route runs.
  bool convertSong(StepQueue& queue, std::size_t index, const Bytes& bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    std::optional<SongBlockResult> song = decodeSongFile(file.name, bytes);
    // No valid song block means nothing is counted or queued, and the caller's fallback route
    // runs.
    if (!song) return false;
    if (isKxxFile(file)) {
      // The experimental decoder never sees this file, so it is not one of its files.
      MidiDecodeSummary& kxx = outcome_.midiDecode;
      // Each Kxx file was counted once in the constructor and is taken back at most once here, so
      // with 3 found and 1 song-decoded the count becomes 2, and attempted turns false only at 0.
      kxx.kxxFilesFound -= 1;
      kxx.attempted = kxx.kxxFilesFound > 0;
    }
    // attempted_ counts every validated song block, whether or not it yields MIDI.
    attempted_ += 1;
    SongOutputs planned = planSongOutputs(file.path, file.name, std::move(*song), songName(file), paths_);
    pushOutputs(queue, planned.files, planned.changes);
    // The debug list is created on the first song, so it stays absent when no song block
    // validated.
    if (!outcome_.debugFilesWritten) outcome_.debugFilesWritten.emplace();
    outcome_.debugFilesWritten->push_back(planned.jsonPath);
    outcome_.debugFilesWritten->push_back(planned.textPath);

    if (!outcome_.songDecode) outcome_.songDecode.emplace();
    SongDecodeSummary& summary = *outcome_.songDecode;
    // The record starts as failed with no MIDI path; success fills in both below.
    SongExportedFile record{file.path, std::nullopt, planned.jsonPath, planned.textPath, "failed",
                            songFactsOf(planned.song), std::nullopt};
    if (planned.hasMidi) {
      exported_ += 1;
      converted_ += 1;
      record.midi = planned.midiPath;
      record.outcome = songOutcomeText(record.song);
      summary.exported += 1;
      // This counts files that used at least one unverified rule, not the number of rules.
      summary.unverifiedRulesUsed += record.song.unverifiedRules.empty() ? 0 : 1;
      outcome_.messages.push_back(file.path + ": Song decoded by the song-block decoder (" +
                                  songShapeText(record.song) + "; " + record.outcome + "): " + planned.midiPath);
    } else {
      record.reason = planned.midiError;
      summary.failed += 1;
      outcome_.kseqFailures.push_back(file.path + ": " + planned.midiError);
      outcome_.messages.push_back(file.path + ": Song MIDI not written: " + planned.midiError);
    }
    summary.files.push_back(std::move(record));
    return true;
  }

  void convertKxx(StepQueue& queue, std::size_t index, const Bytes& bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    const std::string& path = file.path;
    attempted_ += 1;
    const auto mapped = names_.find(path);
    // Kxx paths were all named in the constructor; the fallback names this path on its own.
    const std::string natural = mapped != names_.end() ? mapped->second : assignCleanMidiNames({path}).begin()->second;
    KxxOutputs planned = planKxxOutputs(path, file.name, bytes, natural, paths_);
    pushOutputs(queue, planned.files, planned.changes);
    const KxxExportResult& r = planned.result;

    MidiDecodeSummary& summary = outcome_.midiDecode;
    if (planned.hasMidi) {
      exported_ += 1;
      converted_ += 1;
      summary.successful += 1;
      summary.exportedFiles.push_back({path, planned.midiPath, planned.jsonPath, r.confidence, r.parserMode,
                                       r.chunkId, r.notesDecoded, r.tracksDecoded, r.midiFormat, r.warnings});
      outcome_.messages.push_back(path + ": Experimental MIDI exported: " + planned.midiPath);
    } else {
      const std::string status(nameOf(r.status));
      // The first warning is the reason when there is one, otherwise the status name.
      const std::string reason = r.warnings.empty() ? status : r.warnings.front();
      // Low confidence is counted apart from failure, though both leave the file without MIDI.
      if (r.status == KxxExportStatus::lowConfidence) {
        summary.lowConfidence += 1;
      } else {
        summary.failed += 1;
      }
      summary.failedFiles.push_back({path, r.status, reason, planned.jsonPath});
      outcome_.kseqFailures.push_back(path + ": " + reason);
      outcome_.messages.push_back(path + ": MIDI not exported (" + status +
                                  "); no raw/SysEx side output was created.");
    }
    reportChecked(queue, index);
  }

  void convertKseq(StepQueue& queue, std::size_t index, const Bytes& bytes) {
    const ScannedFile& file = request_.sourceFiles[index].scanned;
    attempted_ += 1;
    KseqOutputs planned = planKseqOutputs(file.path, file.name, bytes, paths_);
    pushOutputs(queue, planned.files, planned.changes);
    if (planned.hasMidi) {
      exported_ += 1;
      converted_ += 1;
      outcome_.messages.push_back(file.path + ": KSEQ converted to MIDI: " + planned.midiPath);
    } else {
      const KseqConversionResult& r = planned.result;
      // The converter's reason is used when given, otherwise the status name.
      const std::string reason = r.reason.value_or(std::string(nameOf(r.status)));
      outcome_.kseqFailures.push_back(file.path + ": " + reason);
      outcome_.messages.push_back(file.path + ": MIDI not exported: " + reason);
    }
    reportChecked(queue, index);
  }

  const PackageActionRequest& request_;
  PackagePathRegistry& paths_;
  ActionOutcome outcome_;
  // Maps each Kxx source path to its clean MIDI output name.
  std::map<std::string, std::string> names_;
  std::size_t next_ = 0;
  // exported_ counts Standard MIDI copies and conversions, while converted_ counts conversions
  // only: 2 copies and 1 conversion give 3 and 1.
  std::size_t exported_ = 0;
  std::size_t attempted_ = 0;
  std::size_t converted_ = 0;
  bool completed_ = false;
};

}  // namespace

std::unique_ptr<ActionPlan> midiExportPlan(const PackageActionRequest& request, PackagePathRegistry& paths) {
  return std::make_unique<MidiExportPlan>(request, paths);
}

}  // namespace vexmoor::package_detail
