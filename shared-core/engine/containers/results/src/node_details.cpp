/*
 * Turns one result-tree node into the texts the interface shows for it: the selection panel's
 * details, the tooltips of its row, and the short cells of its row in the browser table.
 * nodeDetails chooses a builder by the node's kind first, then by whether it holds a decoded song,
 * then by its export state, and adds the disk-image damage or recovery note for file and container
 * nodes. Container details look below the node through leavesOf, and folder cells take their short
 * status from folderStatusCell. The small word tables return null for a value without a word of
 * its own, and the caller then falls back to another field of the node.
 */
#include "vexmoor/containers/node_details.hpp"

#include <algorithm>
#include <vector>

#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {
namespace {

// True when any leaf below the node has the state; a node without children is tested itself. For
// example, a container whose SysEx folder holds blocks in sysexReady gives true for sysexReady.
bool anyLeafInState(const ResultNode& node, ExportState exportState) {
  for (const auto* leaf : leavesOf(node)) {
    if (leaf->exportState == exportState) return true;
  }
  return false;
}

// Declared here and defined after nodeDetails. It builds the details before the disk-image note is
// added.
NodeDetails plainNodeDetails(const ResultNode& node);

// Shared by container and folder details whenever a decoded song is present.
constexpr const char* kSongMidiAvailable = "Available for its decoded song";

// Joins the rules with ", " and no separator before the first, so {"a", "b"} gives "a, b" and an
// empty list gives the empty text.
std::string joinedRules(const std::vector<std::string>& rules) {
  std::string text;
  for (const std::string& rule : rules) text += (text.empty() ? "" : ", ") + rule;
  return text;
}

// Needs node.song to be set, which plainNodeDetails checks before calling. The note names the
// song's shape and notes, then lists any unverified rules the decoder used.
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

// A voice-bank file gets fixed texts whatever its children are. Any other container reports
// sequence and SysEx data by scanning every leaf in its folders.
NodeDetails containerDetails(const ResultNode& node) {
  // False when the node carries no file.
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
  // Sequence marker nodes carry midiPending, so one such leaf anywhere below is enough to report
  // "Found".
  const std::string sequence = anyLeafInState(node, ExportState::midiPending) ? "Found" : "Not found";
  const std::string sysex = anyLeafInState(node, ExportState::sysexReady) ? "Found" : "Not found";
  return {node.name,
          "Yamaha SY All Data container",
          "Opened and analyzed",
          song ? kSongMidiAvailable : "Pending native decoder support",
          sysex,
          "Save rescue package / Export SysEx if available / Save report",
          "Sequence data: " + sequence + ". SysEx data: " + sysex +
              ". Expand this file to view internal Yamaha data."};
}

// The first three names are the group folder names the tree builder uses. Any other folder, such
// as "System / Setup", takes its texts from its own status and export state. A folder without
// children counts 0, and its title reads like "SysEx (3)".
NodeDetails folderDetails(const ResultNode& node) {
  const std::size_t childCount = node.children ? node.children->size() : 0;
  const std::string count = std::to_string(childCount);
  NodeDetails details;
  details.title = node.name + " (" + count + ")";
  details.type = "Folder";
  if (node.name == "Songs / Sequences") {
    details.status = "Native Yamaha sequence data found";
    // Decoded songs are placed in this folder, so any direct child with song facts makes MIDI
    // export available.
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
    details.midiExport =
        node.exportState == ExportState::midiPending ? "Pending native decoder support" : "Not available";
    details.sysex = node.exportState == ExportState::sysexReady ? "Export available" : "Not applicable";
    details.availableNow =
        node.exportState == ExportState::rawReady ? "Save rescue package / raw extraction" : "Save rescue package";
    details.note = count + " item(s) grouped here.";
  }
  return details;
}

}  // namespace

// The damage note is appended after the plain details, so every builder's note gets it in the same
// way.
NodeDetails nodeDetails(const ResultNode& node) {
  NodeDetails details = plainNodeDetails(node);
  // Damage met reading a file out of a disk image, and its recovery, are said wherever the file is shown.
  if (node.file && (node.kind == NodeKind::file || node.kind == NodeKind::container) &&
      (isDamagedImageFile(*node.file) || isRecoveredImageFile(*node.file))) {
    // This reads imageEntry and is reached only when one of the two image checks above holds. A
    // space separates the image text from the existing note.
    details.note += " " + imageDamageText(*node.file->imageEntry);
  }
  return details;
}

namespace {

// The order of these checks matters. Folders carry an export state such as midiPending, so the
// folder check has to come before the export-state branches. A container with a song still goes
// through containerDetails, while the song's own node is handled by songDetails.
NodeDetails plainNodeDetails(const ResultNode& node) {
  if (node.kind == NodeKind::container) return containerDetails(node);
  if (node.kind == NodeKind::folder) return folderDetails(node);
  if (node.song) return songDetails(node);
  // Sequence marker nodes land here.
  if (node.exportState == ExportState::midiPending) {
    return {node.name,
            node.typeLabel,
            "Native Yamaha sequence found",
            "Pending decoder support",
            "Not applicable",
            "Save raw sequence block / Save rescue package",
            "Native Yamaha sequence data was found. Standard MIDI conversion waits for the event decoder."};
  }
  if (node.exportState == ExportState::sysexReady) {
    return {node.name,
            node.typeLabel,
            "Yamaha SysEx data found - export available",
            "Not applicable",
            "Export available",
            "Export SysEx / Save rescue package",
            "This block can be preserved as Yamaha SysEx data."};
  }
  // Everything else lands here. For a rawReady block, MIDI reads "Not available" and the action
  // reads "Save rescue package if source is selected"; the note repeats the status.
  return {node.name,
          node.typeLabel,
          node.status,
          node.exportState == ExportState::midiReady ? "Available" : "Not available",
          "Not applicable",
          node.exportState == ExportState::rescueReady ? "Save rescue package"
                                                       : "Save rescue package if source is selected",
          node.status};
}

}  // namespace

// The size cell prefers length over size. A block of length 120 shows "120", a folder with size 3
// shows "3", and a node with neither shows the empty text.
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

// The kind cell of the kinds without a word of their own: none.
const char* kindWord(NodeKind kind) {
  switch (kind) {
    case NodeKind::file: return "File";
    case NodeKind::allDataHeader: return "Header";
    case NodeKind::sequencerHeader: return "SEQ header";
    case NodeKind::sequenceContainer: return "KSEQ";
    case NodeKind::sequencePayload: return "SY1_SEQ";
    case NodeKind::embeddedMidi: return "MIDI";
    case NodeKind::voiceData: return "VOICE";
    case NodeKind::multiData: return "MULTI";
    case NodeKind::systemData: return "SYSTEM";
    case NodeKind::rawBlock: return "Raw";
    case NodeKind::unknown: return "Unknown";
    // Container, folder and sysex are caught in kindCell before this is reached. A song gets null,
    // so its cell shows its type label instead.
    default: return nullptr;
  }
}

// The status cell's word for each export state. none gives null, so statusCell goes on to the
// node's own status text.
const char* statusWord(ExportState state) {
  switch (state) {
    case ExportState::midiReady: return "MIDI ready";
    case ExportState::midiPending: return "MIDI pending";
    case ExportState::sysexReady: return "SysEx ready";
    case ExportState::rawReady: return "Raw";
    case ExportState::rescueReady: return "Opened";
    case ExportState::none: return nullptr;
  }
  // Reached only for a value outside the enumeration.
  return nullptr;
}

// The export cell's text. It differs from exportStateLabel only for rescueReady, and none leaves
// the cell empty.
const char* exportWord(ExportState state) {
  switch (state) {
    case ExportState::midiReady: return "MIDI";
    case ExportState::sysexReady: return "SysEx";
    case ExportState::rawReady: return "Raw";
    case ExportState::midiPending: return "MIDI pending";
    case ExportState::rescueReady: return "Rescue / SysEx / MIDI pending";
    case ExportState::none: return "";
  }
  return "";
}

// A status longer than this does not fit its cell and reads "Found".
constexpr std::size_t kStatusCellLength = 18;

// The length a browser gives the text: UTF-16 code units.
std::size_t utf16Length(const std::string& text) {
  // Continuation bytes (10xxxxxx) add nothing. Each lead or single byte adds one unit, and a lead
  // byte of F0 or above adds two, since its four-byte character needs a surrogate pair. "é" (C3
  // A9) counts 1, and F0 9F 8E B5 counts 2.
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// A non-empty marker wins over the kind's word, so a sequencer header with marker "SY1 SEQALL"
// shows that marker rather than "SEQ header". A block with an empty marker falls through to the
// word or the type label.
std::string kindCell(const ResultNode& node) {
  if (node.kind == NodeKind::container) return "Container";
  if (node.kind == NodeKind::folder) return "Folder";
  if (node.kind == NodeKind::sysex) return "F0 43";
  if (node.marker && !node.marker->empty()) return *node.marker;
  const char* word = kindWord(node.kind);
  return word != nullptr ? word : node.typeLabel;
}

// A node without an offset shows "file" when it is a root (no parent id) and the empty text
// otherwise, as for folders and the raw-sequence node.
std::string offsetCell(const ResultNode& node) {
  if (node.offset) return std::to_string(*node.offset);
  return node.parentId ? "" : "file";
}

// Folders are tested first. After that, only nodes in state none reach the status text. A "Not
// convertible yet" status becomes "Pending". "Found" (5 units) fits as it is, while a 35-unit
// status shows "Found".
std::string statusCell(const ResultNode& node) {
  if (node.kind == NodeKind::folder) return folderStatusCell(node);
  if (const char* word = statusWord(node.exportState)) return word;
  if (node.status.find("Not convertible") != std::string::npos) return "Pending";
  return utf16Length(node.status) > kStatusCellLength ? "Found" : node.status;
}

}  // namespace

// Each cell is built from the node alone, apart from the folder status lookup.
RowCells rowCells(const ResultNode& node) {
  return {kindCell(node), offsetCell(node), statusCell(node), exportWord(node.exportState)};
}

// The tooltip's export text. rescueReady reads "Rescue package" here, where the row cell shows a
// longer text.
std::string exportStateLabel(ExportState exportState) {
  switch (exportState) {
    case ExportState::midiReady: return "MIDI ready";
    case ExportState::sysexReady: return "SysEx ready";
    case ExportState::rawReady: return "Raw";
    case ExportState::midiPending: return "MIDI pending";
    case ExportState::rescueReady: return "Rescue package";
    case ExportState::none: return "";
  }
  return "";
}

}  // namespace vexmoor
