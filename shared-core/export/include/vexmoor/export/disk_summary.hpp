/*
 * Declares what a scanned source is ready for. It holds the readiness states, the summary of
 * counts and export flags that summarizeDisk builds from the scanned files, and the field list
 * through which a visitor reads or writes that summary under fixed keys.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// One thing a source is ready for, or that nothing was found.
enum class DiskState : std::uint8_t { rescueReady, nothingFound, sysexReady, midiReady, decoderPending };
// Indexed by the enum's value, so the names must stay in the enumerators' order: rescueReady is
// "rescue-ready" and decoderPending is "decoder-pending".
inline constexpr std::string_view kDiskStateNames[] = {"rescue-ready", "nothing-found", "sysex-ready", "midi-ready",
                                                       "decoder-pending"};
// Picked by argument-dependent lookup from a DiskState argument; the argument only chooses the
// overload.
constexpr std::span<const std::string_view> enumNames(DiskState) { return kDiskStateNames; }

// What a source offers: it enables the interface's actions and opens the
// report's summary.
struct DiskSummary {
  std::vector<DiskState> states;  // rescueReady or nothingFound first, then the others in value order
  bool diskRead = false;
  std::size_t filesFound = 0;
  std::size_t allDataContainers = 0;
  std::size_t sequenceContainers = 0;
  std::size_t sysexCandidates = 0;
  std::size_t voiceSoundCandidates = 0;
  std::size_t standardMidiFiles = 0;
  std::size_t embeddedMidiFiles = 0;
  bool canExportMidi = false;
  bool canExportSysex = false;
  bool canSaveRescuePackage = false;
  std::vector<std::string> availableNow;
  std::vector<std::string> future;
};

DiskSummary summarizeDisk(std::span<const ScannedFile> files);

// Visits every member in declaration order under its member name; a member added to DiskSummary
// but not here is left out of whatever the visitor builds.
template <class V, FieldsOf<DiskSummary> R>
void fields(V& v, R& r) {
  v.field("states", r.states);
  v.field("diskRead", r.diskRead);
  v.field("filesFound", r.filesFound);
  v.field("allDataContainers", r.allDataContainers);
  v.field("sequenceContainers", r.sequenceContainers);
  v.field("sysexCandidates", r.sysexCandidates);
  v.field("voiceSoundCandidates", r.voiceSoundCandidates);
  v.field("standardMidiFiles", r.standardMidiFiles);
  v.field("embeddedMidiFiles", r.embeddedMidiFiles);
  v.field("canExportMidi", r.canExportMidi);
  v.field("canExportSysex", r.canExportSysex);
  v.field("canSaveRescuePackage", r.canSaveRescuePackage);
  v.field("availableNow", r.availableNow);
  v.field("future", r.future);
}

}  // namespace vexmoor
