#include <algorithm>
#include <map>
#include <vector>

#include "vexmoor/app/messages.hpp"
#include "vexmoor/export/summary_terms.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {
namespace {

Message sourceMessage(const SourceRecord& source) {
  switch (source.kind) {
    case SourceKind::folder:
      return Message::keyed("log.sourceFolderSelected", {{"label", source.label}});
    case SourceKind::image:
      return Message::keyed("log.sourceImageSelected", {{"label", source.label}});
    case SourceKind::mock:
      break;
  }
  // The mock disk goes by its folder name in the log, not by its label.
  return Message::keyed("log.sourceMockSelected", {{"label", "MOCK_DISK"}});
}

bool isSequenceLike(const ScannedFile& file) {
  const DetectionType type = file.detection.type;
  return type == DetectionType::sequence || type == DetectionType::kseqCandidate || type == DetectionType::allData;
}

void append(std::vector<Message>& to, std::vector<Message> more) {
  for (Message& message : more) to.push_back(std::move(message));
}

// What a disk image's volume gave: its file count and every damage met.
std::vector<Message> imageMessages(const SourceRecord& source, const std::vector<ScannedFile>& files) {
  static const std::map<std::string, std::string, std::less<>> damageKeys = {
      {"chain-loop", "image.damage.chainLoop"},
      {"cluster-out-of-range", "image.damage.clusterOutOfRange"},
      {"chain-short", "image.damage.chainShort"},
      {"bad-sectors", "image.damage.badSectors"},
      {"bad-sector-fill", "image.damage.badSectorFill"},
      {"beyond-image", "image.damage.beyondImage"},
      {"recovery-cut", "image.damage.recoveryCut"},
  };
  std::vector<Message> messages;
  const auto inside = std::count_if(files.begin(), files.end(), [](const ScannedFile& f) { return f.imageEntry.has_value(); });
  if (inside == 0) return messages;
  messages.push_back(Message::keyed("log.imageVolumeRead", {{"label", source.label}, {"count", std::to_string(inside)}}));
  for (const ScannedFile& file : files) {
    if (!file.imageEntry) continue;
    for (const ImageWarning& warning : file.imageEntry->warnings) {
      if (warning.code == kRecoveredCode) {
        messages.push_back(Message::keyed("log.imageFileRecovered", {{"path", file.path}}));
        continue;
      }
      const auto key = damageKeys.find(warning.code);
      Message damage = key != damageKeys.end() ? Message::keyed(key->second) : Message::fixed(warning.text);
      messages.push_back(Message::keyed("log.imageFileDamaged", {{"path", file.path}, {"damage", std::move(damage)}}));
    }
  }
  return messages;
}

}  // namespace

// One line per file the window can say something about; plain unknown
// files get none. The status is a message of its own, so that it is
// looked up in the language the line is rendered in.
std::vector<Message> classificationMessages(const std::vector<ScannedFile>& files) {
  std::vector<Message> messages;
  for (const ScannedFile& file : files) {
    if (isT01Container(file)) {
      messages.push_back(Message::keyed("log.fileClassifiedUnsupported", {{"name", file.name}}));
    } else if (file.detection.unsupported || file.detection.type != DetectionType::unknown) {
      const char* status = file.detection.unsupported ? "selection.preserveRaw" : "selection.exportable";
      messages.push_back(Message::keyed(
          "log.fileClassified",
          {{"name", file.name}, {"label", file.detection.label}, {"status", Message::keyed(status)}}));
    }
  }
  return messages;
}

std::vector<Message> scanSummaryMessages(const std::vector<ScannedFile>& files) {
  std::size_t sequence = 0, midi = 0, sysex = 0, unknown = 0;
  bool t01 = false;
  for (const ScannedFile& file : files) {
    const DetectionType type = file.detection.type;
    sequence += isSequenceLike(file) ? 1 : 0;
    midi += type == DetectionType::midi && !file.detection.unsupported ? 1 : 0;
    sysex += type == DetectionType::sysex ? 1 : 0;
    unknown += type == DetectionType::unknown ? 1 : 0;
    t01 = t01 || isT01Container(file);
  }
  std::vector<Message> messages;
  messages.push_back(Message::keyed("log.scanCompleteSummary", {{"sequence", std::to_string(sequence)},
                                                                {"midi", std::to_string(midi)},
                                                                {"sysex", std::to_string(sysex)},
                                                                {"unknown", std::to_string(unknown)}}));
  if (t01) messages.push_back(Message::keyed("log.t01DeepScanMissing"));
  return messages;
}

std::vector<Message> loadMessages(const SourceRecord& source, const std::vector<ScannedFile>& files) {
  std::vector<Message> messages;
  messages.push_back(sourceMessage(source));
  messages.push_back(Message::keyed("log.filesDiscovered", {{"count", std::to_string(files.size())}}));
  if (source.kind == SourceKind::image) append(messages, imageMessages(source, files));
  append(messages, classificationMessages(files));
  // Only a folder is scanned as a whole; an image and the mock disk are not.
  if (source.kind == SourceKind::folder) append(messages, scanSummaryMessages(files));
  return messages;
}

}  // namespace vexmoor::app
