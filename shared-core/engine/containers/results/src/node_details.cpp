#include "vexmoor/containers/node_details.hpp"

#include <algorithm>
#include <vector>

#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {
namespace {

bool anyLeafInState(const ResultNode& node, const std::string& exportState) {
  for (const auto* leaf : leavesOf(node)) {
    if (leaf->exportState == exportState) return true;
  }
  return false;
}

NodeDetails plainNodeDetails(const ResultNode& node);

constexpr const char* kSongMidiAvailable = "Available for its decoded song";

std::string joinedRules(const std::vector<std::string>& rules) {
  std::string text;
  for (const std::string& rule : rules) text += (text.empty() ? "" : ", ") + rule;
  return text;
}

NodeDetails songDetails(const ResultNode& node) {
  const SongFacts& song = *node.song;
  std::string note = songShapeText(song) + ", " + songNotesText(song) + ", read by the song-block decoder.";
  if (!song.unverifiedRules.empty()) note += " Unverified rules used: " + joinedRules(song.unverifiedRules) + ".";
  return {node.name,
          node.typeLabel,
          "Song " + songOutcomeText(song),
          "Available",
          "Not applicable",
          "Export MIDI / Save rescue package",
          note};
}

NodeDetails containerDetails(const ResultNode& node) {
  const bool song = node.file && node.file->song;
  if (node.file && isVoiceBankFile(*node.file)) {
    return {node.name,
            "Yamaha SY1 Synthesizer All",
            "Voice SysEx ready",
            song ? kSongMidiAvailable : "Not available",
            "ZI2DA77-safe voice bank",
            "Voice SysEx Bank (.syx) / Save report",
            "This SY1 ALL / SY1 SYNALL file can be converted by the guarded zi2da77-safe Voice SysEx route. It does "
            "not require embedded raw F0 43 SysEx frames."};
  }
  const std::string sequence = anyLeafInState(node, "midi-pending") ? "Found" : "Not found";
  const std::string sysex = anyLeafInState(node, "sysex-ready") ? "Found" : "Not found";
  return {node.name,
          "Yamaha SY All Data container",
          "Opened and analyzed",
          song ? kSongMidiAvailable : "Pending native decoder support",
          sysex,
          "Save rescue package / Export SysEx if available / Save report",
          "Sequence data: " + sequence + ". SysEx data: " + sysex +
              ". Expand this file to view internal Yamaha data."};
}

NodeDetails folderDetails(const ResultNode& node) {
  const std::size_t childCount = node.children ? node.children->size() : 0;
  const std::string count = std::to_string(childCount);
  NodeDetails details;
  details.title = node.name + " (" + count + ")";
  details.type = "Folder";
  if (node.name == "Songs / Sequences") {
    details.status = "Native Yamaha sequence data found";
    const bool song = node.children && std::any_of(node.children->begin(), node.children->end(),
                                                   [](const ResultNode& child) { return child.song.has_value(); });
    details.midiExport = song ? kSongMidiAvailable : "Pending native decoder support";
    details.sysex = "Not applicable";
    details.availableNow = "Save rescue package / save raw sequence blocks";
    details.note = count + " sequence-related item(s) grouped from this Yamaha container.";
  } else if (node.name == "SysEx") {
    details.status = "Yamaha SysEx data found";
    details.midiExport = "Not applicable";
    details.sysex = "Export available";
    details.availableNow = "Export SysEx / Save rescue package";
    details.note = count + " SysEx block(s) can be preserved or exported.";
  } else if (node.name == "Voices / Sounds") {
    details.status = "Sound/voice data candidates found";
    details.midiExport = "Not applicable";
    details.sysex = "Not applicable";
    details.availableNow = "Save rescue package / raw extraction";
    details.note = count + " sound-related candidate item(s) grouped here.";
  } else {
    details.status = node.status;
    details.midiExport = node.exportState == "midi-pending" ? "Pending native decoder support" : "Not available";
    details.sysex = node.exportState == "sysex-ready" ? "Export available" : "Not applicable";
    details.availableNow =
        node.exportState == "raw-ready" ? "Save rescue package / raw extraction" : "Save rescue package";
    details.note = count + " item(s) grouped here.";
  }
  return details;
}

}  // namespace

NodeDetails nodeDetails(const ResultNode& node) {
  NodeDetails details = plainNodeDetails(node);
  // Damage met reading a file out of a disk image, and its recovery, are said wherever the file is shown.
  if (node.file && (node.kind == "file" || node.kind == "container") &&
      (isDamagedImageFile(*node.file) || isRecoveredImageFile(*node.file))) {
    details.note += " " + imageDamageText(*node.file->imageEntry);
  }
  return details;
}

namespace {

NodeDetails plainNodeDetails(const ResultNode& node) {
  if (node.kind == "container") return containerDetails(node);
  if (node.kind == "folder") return folderDetails(node);
  if (node.song) return songDetails(node);
  if (node.exportState == "midi-pending") {
    return {node.name,
            node.typeLabel,
            "Native Yamaha sequence found",
            "Pending decoder support",
            "Not applicable",
            "Save raw sequence block / Save rescue package",
            "Native Yamaha sequence data was found. Standard MIDI conversion waits for the event decoder."};
  }
  if (node.exportState == "sysex-ready") {
    return {node.name,
            node.typeLabel,
            "Yamaha SysEx data found - export available",
            "Not applicable",
            "Export available",
            "Export SysEx / Save rescue package",
            "This block can be preserved as Yamaha SysEx data."};
  }
  return {node.name,
          node.typeLabel,
          node.status,
          node.exportState == "midi-ready" ? "Available" : "Not available",
          "Not applicable",
          node.exportState == "rescue-ready" ? "Save rescue package" : "Save rescue package if source is selected",
          node.status};
}

}  // namespace

RowSummary rowSummary(const ResultNode& node) {
  std::string size;
  if (node.length) {
    size = std::to_string(*node.length);
  } else if (node.size) {
    size = std::to_string(*node.size);
  }
  return {node.name,
          node.typeLabel,
          node.offset ? std::to_string(*node.offset) : std::string(),
          size,
          node.status,
          exportStateLabel(node.exportState)};
}

namespace {

struct Word {
  const char* key;
  const char* text;
};

template <std::size_t N>
const char* wordFor(const Word (&words)[N], const std::string& key) {
  for (const Word& word : words) {
    if (key == word.key) return word.text;
  }
  return nullptr;
}

constexpr Word kKindCells[] = {
    {"file", "File"},          {"all-data-header", "Header"}, {"sequencer-header", "SEQ header"},
    {"sequence-container", "KSEQ"}, {"sequence-payload", "SY1_SEQ"}, {"embedded-midi", "MIDI"},
    {"voice-data", "VOICE"},   {"multi-data", "MULTI"},       {"system-data", "SYSTEM"},
    {"raw-block", "Raw"},      {"unknown", "Unknown"},
};

constexpr Word kStatusCellsByExport[] = {
    {"midi-ready", "MIDI ready"}, {"midi-pending", "MIDI pending"}, {"sysex-ready", "SysEx ready"},
    {"raw-ready", "Raw"},         {"rescue-ready", "Opened"},
};

constexpr Word kExportCells[] = {
    {"midi-ready", "MIDI"}, {"sysex-ready", "SysEx"}, {"raw-ready", "Raw"}, {"midi-pending", "MIDI pending"},
    {"rescue-ready", "Rescue / SysEx / MIDI pending"},
};

// A status longer than this does not fit its cell and reads "Found".
constexpr std::size_t kStatusCellLength = 18;

// The length a browser gives the text: UTF-16 code units.
std::size_t utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string kindCell(const ResultNode& node) {
  if (node.kind == "container") return "Container";
  if (node.kind == "folder") return "Folder";
  if (node.kind == "sysex") return "F0 43";
  if (node.marker && !node.marker->empty()) return *node.marker;
  const char* word = wordFor(kKindCells, node.kind);
  return word != nullptr ? word : node.typeLabel;
}

std::string offsetCell(const ResultNode& node) {
  if (node.offset) return std::to_string(*node.offset);
  return node.parentId ? "" : "file";
}

std::string statusCell(const ResultNode& node) {
  if (node.kind == "folder") return folderStatusCell(node);
  if (const char* word = wordFor(kStatusCellsByExport, node.exportState)) return word;
  if (node.status.find("Not convertible") != std::string::npos) return "Pending";
  return utf16Length(node.status) > kStatusCellLength ? "Found" : node.status;
}

}  // namespace

RowCells rowCells(const ResultNode& node) {
  const char* exportWord = wordFor(kExportCells, node.exportState);
  return {kindCell(node), offsetCell(node), statusCell(node), exportWord != nullptr ? exportWord : ""};
}

std::string exportStateLabel(const std::string& exportState) {
  if (exportState == "midi-ready") return "MIDI ready";
  if (exportState == "sysex-ready") return "SysEx ready";
  if (exportState == "raw-ready") return "Raw";
  if (exportState == "midi-pending") return "MIDI pending";
  if (exportState == "rescue-ready") return "Rescue package";
  return "";
}

}  // namespace vexmoor
