/*
 * Chooses the note the selection panel shows for a file. An All Data container gets a fixed
 * English summary built from its container analysis. Any other file gets a keyed message chosen by
 * its kind.
 */
#include "file_note.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor::app {
namespace {

// The sequence markers the note names, in this order, when the container holds them.
constexpr std::array<const char*, 4> kNotedMarkers = {"SY80_SEQALL", "COM-KSEQ", "KSEQ", "SY1_SEQ"};

std::size_t blocksOfType(const ContainerAnalysis& analysis, BlockType type) {
  return static_cast<std::size_t>(std::count_if(analysis.blocks.begin(), analysis.blocks.end(),
                                                [type](const ContainerBlock& block) { return block.type == type; }));
}

std::string containerNote(const ScannedFile& file) {
  const ContainerAnalysis empty;
  // A file without a container analysis is described from an empty one, so its note reads
  // "Markers: none" with zero SysEx and MIDI counts.
  const ContainerAnalysis& analysis = file.containerAnalysis ? *file.containerAnalysis : empty;
  std::string markers;
  // Markers are listed in the order of kNotedMarkers, not the order in which they were found. Each
  // is listed once however often it occurs, and markers outside the list are left out.
  for (const char* noted : kNotedMarkers) {
    const bool found = std::any_of(analysis.markers.begin(), analysis.markers.end(),
                                   [noted](const ContainerMarker& marker) { return marker.marker == noted; });
    if (found) markers += (markers.empty() ? "" : ", ") + std::string(noted);
  }
  return "Container status: sequence blocks found. Markers: " + (markers.empty() ? std::string("none") : markers) +
         ". Native event decoding: incomplete. MIDI export: not yet available for native Yamaha sequence blocks. "
         "SysEx candidates: " +
         std::to_string(blocksOfType(analysis, BlockType::yamahaSysex)) +
         ". Embedded MIDI: " + std::to_string(blocksOfType(analysis, BlockType::embeddedStandardMidi)) + ".";
}

}  // namespace

Message fileNoteMessage(const ScannedFile& file) {
  // The checks run in order, with All Data first. Such a container gets the container note even if
  // it would also match the Kxx/KSEQ or unsupported checks.
  if (file.detection.type == DetectionType::allData) return Message::fixed(containerNote(file));
  if (isKxxOrKseqFile(file)) return Message::keyed("selection.kseqNote");
  if (file.detection.unsupported) return Message::keyed("selection.preserveRaw");
  return Message::keyed("selection.exportable");
}

}  // namespace vexmoor::app
