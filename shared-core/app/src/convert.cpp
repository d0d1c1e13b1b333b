/*
 * Converts one picked file into the files its export would write, without a package run.
 * convertFile scans the bytes, picks one route (voice bank, song, Kxx or KSEQ) and runs that
 * route's planner against a fresh PackagePathRegistry. Each planner's FileOutputs become
 * ConvertedFiles that own their bytes. The report records the status, the reason and exactly the
 * paths written. A file that fits no route gives an empty Conversion.
 */
#include "vexmoor/app/convert.hpp"

#include <variant>

#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/intake/scanned_file.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/song/song_debug_record.hpp"
#include "vexmoor/song/song_file.hpp"
#include "vexmoor/sysex/voice_names.hpp"

namespace vexmoor::app {
namespace {

std::vector<ConvertedFile> asFiles(std::vector<FileOutput>& outputs) {
  std::vector<ConvertedFile> files;
  for (FileOutput& output : outputs) {
    // Whichever alternative the content variant holds, it is copied into a byte vector, so the
    // ConvertedFile does not depend on the planner's outputs.
    std::vector<std::uint8_t> bytes = std::visit(
        [](auto& content) { return std::vector<std::uint8_t>(content.begin(), content.end()); }, output.content);
    files.push_back({output.path, std::move(bytes)});
  }
  return files;
}

std::vector<std::string> writtenPaths(const std::vector<ConvertedFile>& files) {
  std::vector<std::string> written;
  for (const ConvertedFile& file : files) written.push_back(file.path);
  return written;
}

// Why a Kxx file gave no MIDI: the rejection reason, the validator's reason
// or the selection's decision, in that order of what the debug record holds.
std::optional<std::string> kxxReason(const KxxExportResult& result) {
  if (result.status == KxxExportStatus::success) return std::nullopt;
  // The keys are tried in order and the first string found wins. If none is present, the status
  // name itself becomes the reason, so a result that is not a success always carries some reason.
  for (const char* key : {"reason", "failureReason", "decision"}) {
    const auto field = result.debugJson.find(key);
    if (field != result.debugJson.end() && field->is_string()) return field->get<std::string>();
  }
  return std::string(nameOf(result.status));
}

Conversion sequenceConversion(ConversionRoute route, std::string_view status,
                              const std::optional<std::string>& reason, bool produced,
                              std::vector<FileOutput>& outputs) {
  Conversion conversion{route, produced, {}, asFiles(outputs)};
  // The written paths are taken from the converted files themselves, so the report lists exactly
  // what the caller will write.
  conversion.report = SequenceConversion{std::string(status), reason, writtenPaths(conversion.files)};
  return conversion;
}

// The song's outputs, named as the MIDI export names them: a Kxx file as the
// experimental decoder would, any other file as the strict converter would.
SongOutputs planSong(const ScannedFile& scanned, SongBlockResult song, PackagePathRegistry& paths) {
  // A Kxx file's name comes from the same batch naming the Kxx export uses. It is called with a
  // one-path list, and the single entry it returns is taken.
  const std::string natural = isKxxFile(scanned) ? assignCleanMidiNames({scanned.path}).begin()->second
                                                 : midiOutputNameFor(scanned.name);
  return planSongOutputs(scanned.path, scanned.name, std::move(song), natural, paths);
}

SongConversion songConversion(const SongOutputs& planned) {
  SongConversion song;
  song.song = songFactsOf(planned.song);
  // Without MIDI the status is "failed" and the planner's midiError becomes the reason. With MIDI
  // the status text comes from the song facts.
  song.status = planned.hasMidi ? songOutcomeText(song.song) : "failed";
  song.decoder = kSongBlockDecoderName;
  if (!planned.hasMidi) song.reason = planned.midiError;
  return song;
}

}  // namespace

// The file is named as a package of this one file would name it, so a
// conversion writes exactly what that package's export would.
Conversion convertFile(std::string_view nameView, ByteSpan content) {
  const std::string name(nameView);
  PickedFile picked;
  picked.name = name;
  picked.size = content.size();
  const ScannedFile scanned = readScannedFile(picked, content, DigestService::unavailable);
  // One registry is shared by every planner this call runs. This keeps a voice bank's files and
  // its song's MIDI from claiming the same path.
  PackagePathRegistry paths;
  // Intake has decoded the song already; only then is it decoded again here.
  std::optional<SongBlockResult> song = scanned.song ? decodeSongFile(name, content) : std::nullopt;

  // The route order decides the outcome: voice bank, then song, then Kxx, then KSEQ. A voice bank
  // that also holds a song writes both sets of files.
  if (isVoiceBankFile(scanned)) {
    const std::string bank = uniqueVoiceOutputNames({scanned.path}).begin()->second;
    VoiceBankOutputs planned = planVoiceBankOutputs(scanned.path, name, content, bank, paths);
    Conversion conversion{ConversionRoute::voiceBank, planned.hasBank, {}, asFiles(planned.files)};
    VoiceBankConversion report{std::string(nameOf(planned.result.status)), planned.result.message, std::nullopt, {}};
    if (song) {
      SongOutputs songPlanned = planSong(scanned, std::move(*song), paths);
      for (ConvertedFile& file : asFiles(songPlanned.files)) conversion.files.push_back(std::move(file));
      // A voice bank with a song counts as produced only when both the bank and the song's MIDI
      // were produced.
      conversion.produced = conversion.produced && songPlanned.hasMidi;
      report.song = songConversion(songPlanned);
    }
    report.written = writtenPaths(conversion.files);
    conversion.report = std::move(report);
    return conversion;
  }
  if (song) {
    SongOutputs planned = planSong(scanned, std::move(*song), paths);
    Conversion conversion{ConversionRoute::song, planned.hasMidi, {}, asFiles(planned.files)};
    conversion.report = SongFileConversion{songConversion(planned), writtenPaths(conversion.files)};
    return conversion;
  }
  if (isKxxFile(scanned)) {
    const std::string midiName = assignCleanMidiNames({scanned.path}).begin()->second;
    KxxOutputs planned = planKxxOutputs(scanned.path, name, content, midiName, paths);
    return sequenceConversion(ConversionRoute::kxx, nameOf(planned.result.status), kxxReason(planned.result),
                              planned.hasMidi, planned.files);
  }
  if (scanned.detection.type == DetectionType::kseqCandidate) {
    KseqOutputs planned = planKseqOutputs(scanned.path, name, content, paths);
    return sequenceConversion(ConversionRoute::kseq, nameOf(planned.result.status), planned.result.reason,
                              planned.hasMidi, planned.files);
  }
  return Conversion{};
}

}  // namespace vexmoor::app
