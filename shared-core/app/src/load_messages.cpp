/*
 * Turns a source record and its scanned files into the session log's load lines, each a JSON
 * message keyed for translation. loadMessages fixes their order: the source line, the file count,
 * the volume lines for an image source, one classification line per notable file, and the scan
 * summary for a folder alone. The string overloads read their JSON arguments first and answer the
 * failure of the first one that does not read. Each entry point runs its work inside guarded, and
 * the typed overloads can be called directly with records already read.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "interface_json.hpp"
#include "log_messages.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/export/summary_terms.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {
namespace {

// Folder and image sources log under their own key with the record's label; the mock kind leaves
// the switch and reaches the line below it.
Json sourceMessage(SourceKind kind, const SourceRecord& source) {
  switch (kind) {
    case SourceKind::folder:
      return keyedMessage("log.sourceFolderSelected", {{"label", source.label}});
    case SourceKind::image:
      return keyedMessage("log.sourceImageSelected", {{"label", source.label}});
    case SourceKind::mock:
      break;
  }
  // The mock disk goes by its folder name in the log, not by its label.
  return keyedMessage("log.sourceMockSelected", {{"label", "MOCK_DISK"}});
}

// Sequence, kseq-candidate and all-data detections all count as sequences in the folder summary.
bool isSequenceLike(const ScannedFile& file) {
  const DetectionType type = file.detection.type;
  return type == DetectionType::sequence || type == DetectionType::kseqCandidate || type == DetectionType::allData;
}

// One line per file the window can say something about; plain unknown
// files get none. The status is a message of its own, so that it is
// looked up in the language the line is rendered in.
Json classification(const std::vector<ScannedFile>& files) {
  Json messages = Json::array();
  for (const ScannedFile& file : files) {
    // A T01 container gets the unsupported line before any other test, whatever its detection type
    // or flag says.
    if (isT01Container(file)) {
      messages.push_back(keyedMessage("log.fileClassifiedUnsupported", {{"name", file.name}}));
    } else if (file.detection.unsupported || file.detection.type != DetectionType::unknown) {
      // The unsupported flag wins over the type: a flagged file reads as preserve-raw even when
      // its type is known, and any other known type reads as exportable.
      const char* status = file.detection.unsupported ? "selection.preserveRaw" : "selection.exportable";
      messages.push_back(keyedMessage(
          "log.fileClassified",
          {{"name", file.name}, {"label", file.detection.label}, {"status", keyedMessage(status)}}));
    }
  }
  return messages;
}

// What a disk image's volume gave: its file count and every damage met.
Json imageMessages(const SourceRecord& source, const std::vector<ScannedFile>& files) {
  static const std::map<std::string, std::string, std::less<>> damageKeys = {
      {"chain-loop", "image.damage.chainLoop"},
      {"cluster-out-of-range", "image.damage.clusterOutOfRange"},
      {"chain-short", "image.damage.chainShort"},
      {"bad-sectors", "image.damage.badSectors"},
      {"bad-sector-fill", "image.damage.badSectorFill"},
      {"beyond-image", "image.damage.beyondImage"},
      {"recovery-cut", "image.damage.recoveryCut"},
  };
  Json messages = Json::array();
  // Only entries read from inside the image carry imageEntry, so the picked image's own record is
  // not counted.
  const auto inside = std::count_if(files.begin(), files.end(), [](const ScannedFile& f) { return f.imageEntry.has_value(); });
  // With no entries inside, no volume lines are logged at all, not even a zero count.
  if (inside == 0) return messages;
  messages.push_back(keyedMessage("log.imageVolumeRead", {{"label", source.label}, {"count", std::to_string(inside)}}));
  for (const ScannedFile& file : files) {
    if (!file.imageEntry) continue;
    for (const ImageWarning& warning : file.imageEntry->warnings) {
      if (warning.code == kRecoveredCode) {
        messages.push_back(keyedMessage("log.imageFileRecovered", {{"path", file.path}}));
        continue;
      }
      const auto key = damageKeys.find(warning.code);
      // A code missing from the table falls back to the warning's own text as a fixed message,
      // untranslated.
      const Json damage = key != damageKeys.end() ? keyedMessage(key->second) : fixedMessage(warning.text);
      messages.push_back(keyedMessage("log.imageFileDamaged", {{"path", file.path}, {"damage", damage}}));
    }
  }
  return messages;
}

Json scanSummary(const std::vector<ScannedFile>& files) {
  std::size_t sequence = 0, midi = 0, sysex = 0, unknown = 0;
  bool t01 = false;
  for (const ScannedFile& file : files) {
    const DetectionType type = file.detection.type;
    sequence += isSequenceLike(file) ? 1 : 0;
    // An unsupported MIDI file is left out of the midi count. Types not named in these four tests
    // land in no count, so the counts need not add up to the file total.
    midi += type == DetectionType::midi && !file.detection.unsupported ? 1 : 0;
    sysex += type == DetectionType::sysex ? 1 : 0;
    unknown += type == DetectionType::unknown ? 1 : 0;
    t01 = t01 || isT01Container(file);
  }
  Json messages = Json::array();
  messages.push_back(keyedMessage("log.scanCompleteSummary", {{"sequence", std::to_string(sequence)},
                                                              {"midi", std::to_string(midi)},
                                                              {"sysex", std::to_string(sysex)},
                                                              {"unknown", std::to_string(unknown)}}));
  // The deep-scan notice is added once, however many T01 containers were found.
  if (t01) messages.push_back(keyedMessage("log.t01DeepScanMissing"));
  return messages;
}

}  // namespace

// The source is read before the files, so when both are malformed only the source's error is
// answered.
Reply loadMessages(std::string_view sourceJson, std::string_view filesJson) {
  return guarded([&] {
    const auto source = json::read<SourceRecord>("source", sourceJson);
    if (!source) return Reply::failure(source.errorText());
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return loadMessages(*source, *files);
  });
}

Reply loadMessages(const SourceRecord& source, const std::vector<ScannedFile>& files) {
  return guarded([&] {
    Json messages = Json::array();
    messages.push_back(sourceMessage(source.kind, source));
    messages.push_back(keyedMessage("log.filesDiscovered", {{"count", std::to_string(files.size())}}));
    if (source.kind == SourceKind::image) {
      // Volume lines sit between the file count and the classification lines.
      for (Json& message : imageMessages(source, files)) messages.push_back(std::move(message));
    }
    for (Json& message : classification(files)) messages.push_back(std::move(message));
    // Only a folder is scanned as a whole; an image and the mock disk are not.
    if (source.kind == SourceKind::folder) {
      for (Json& message : scanSummary(files)) messages.push_back(std::move(message));
    }
    return answer(messages);
  });
}

// Gives the classification lines alone, with no source, count or summary lines.
Reply classificationMessages(std::string_view filesJson) {
  return guarded([&] {
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return classificationMessages(*files);
  });
}

Reply classificationMessages(const std::vector<ScannedFile>& files) {
  return guarded([&] { return answer(classification(files)); });
}

Reply scanSummaryMessages(std::string_view filesJson) {
  return guarded([&] {
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return scanSummaryMessages(*files);
  });
}

// Gives the folder summary alone, whatever the source kind is.
Reply scanSummaryMessages(const std::vector<ScannedFile>& files) {
  return guarded([&] { return answer(scanSummary(files)); });
}

}  // namespace vexmoor::app
