#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/sequence/kxx_decode.hpp"

// The per-file entry point of the experimental Kxx-to-MIDI conversion: the
// structural analysis, the decode plan and the selection, a Standard MIDI
// File from the best attempt, and a debug record and text that explain the
// decision. Nothing is written here.
namespace vexmoor {

// What a track's notes suggest it plays.
enum class TrackRole : std::uint8_t { drums, bass, unknown };
inline constexpr std::string_view kTrackRoleNames[] = {"drums", "bass", "unknown"};
constexpr std::span<const std::string_view> enumNames(TrackRole) { return kTrackRoleNames; }

// How the export of one file ended: a MIDI file only with success.
enum class KxxExportStatus : std::uint8_t { success, lowConfidence, failed, unsupported };
inline constexpr std::string_view kKxxExportStatusNames[] = {"success", "low_confidence", "failed", "unsupported"};
constexpr std::span<const std::string_view> enumNames(KxxExportStatus) { return kKxxExportStatusNames; }

struct TrackStat {
  int track = 0;
  int channel = 0;  // 0-based
  std::size_t notes = 0;
  std::size_t controllerEvents = 0;
  std::size_t unknownEvents = 0;  // of the whole attempt: unknown bytes carry no track
  TrackRole suspectedRole = TrackRole::unknown;
};

template <class V, FieldsOf<TrackStat> R>
void fields(V& v, R& r) {
  v.field("track", r.track);
  v.field("channel", r.channel);
  v.field("notes", r.notes);
  v.field("controllerEvents", r.controllerEvents);
  v.field("unknownEvents", r.unknownEvents);
  v.field("suspectedRole", r.suspectedRole);
}

struct KxxMidiBuild {
  Bytes bytes;
  int format = 0;
  std::vector<TrackStat> trackStats;
};

// The outcome of a MIDI build: the build, or the message of the writer's failure.
struct KxxMidiBuildResult {
  std::optional<KxxMidiBuild> build;
  std::string error;
};

// The full form carries everything; the short form (a file rejected before
// decoding, or a failure on the way) leaves the optional fields empty and
// holds exactly two warnings and confidence low.
struct KxxExportResult {
  KxxExportStatus status = KxxExportStatus::failed;
  std::string sourceFileName;
  std::string cleanMidiFileName;
  std::optional<Bytes> midiBytes;
  std::string debugText;
  Json debugJson;
  std::vector<std::string> warnings;
  KxxConfidence confidence = KxxConfidence::low;
  std::optional<KxxDecodeMode> parserMode;
  std::optional<std::string> chunkId;
  std::optional<std::size_t> notesDecoded;
  std::optional<std::size_t> tracksDecoded;
  std::optional<std::size_t> unknownEvents;
  std::optional<int> midiFormat;
};

inline constexpr const char* kKxxDebugWarning = "EXPERIMENTAL / UNVERIFIED / MAY BE WRONG";

// Tracks of the attempt that hold notes or controller events, ascending.
std::vector<TrackStat> computeTrackStats(const DecodeAttempt& attempt);

// Format 0 for one track or none, format 1 with one chunk per track otherwise;
// only notes are written.
KxxMidiBuildResult buildKxxMidi(const DecodeAttempt& attempt);

// `fileName` is the entry's name (a bare name or a path); it is used for the
// Kxx test, the clean name and the source fields.
KxxExportResult exportKxxToMidi(ByteView file, const std::string& fileName);

// One attempt as the debug record shows it.
Json attemptSummaryJson(const DecodeAttempt& attempt);

}  // namespace vexmoor
