#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/sequence/kxx_analysis.hpp"
#include "vexmoor/sequence/midi_writer.hpp"

// Decoding of Kxx candidate chunks with the working hypothesis of the SY
// sequencer's event grammar, scoring of each attempt and selection of the
// best one. The grammar is unverified: results are labelled as such.
namespace vexmoor {

// How a chunk is read: the strict reading stops at an F1 track end or after
// too many unknown bytes, the loose ones read on.
enum class KxxDecodeMode : std::uint8_t { looseResync, strictReference, looseMarker };
inline constexpr std::string_view kKxxDecodeModeNames[] = {"loose-resync", "strict-reference", "loose-marker"};
constexpr std::span<const std::string_view> enumNames(KxxDecodeMode) { return kKxxDecodeModeNames; }

// What the selection made of the best attempt.
enum class KxxDecision : std::uint8_t { exported, skippedNoNotes, skippedLowScore, skippedTooManyUnknowns };
inline constexpr std::string_view kKxxDecisionNames[] = {"exported", "skipped_no_notes", "skipped_low_score",
                                                         "skipped_too_many_unknowns"};
constexpr std::span<const std::string_view> enumNames(KxxDecision) { return kKxxDecisionNames; }

// The two sizes of a note or delta event.
enum class KxxEncoding : std::uint8_t { shortForm, longForm };
inline constexpr std::string_view kKxxEncodingNames[] = {"short", "long"};
constexpr std::span<const std::string_view> enumNames(KxxEncoding) { return kKxxEncodingNames; }

struct DecodePlanEntry {
  std::string chunkId;
  KxxDecodeMode mode = KxxDecodeMode::looseResync;
};

enum class KxxEventKind { trackStart, trackEnd, delta, note, controlChange, programChange, pitchBend, aftertouch, unknown };

// One decoded item. `track` and `channel` are set on the kinds that carry a
// track; the other fields are meaningful for their kind only.
struct KxxEvent {
  KxxEventKind kind = KxxEventKind::unknown;
  std::size_t offset = 0;  // in the chunk
  std::int64_t tick = 0;   // the running tick when it was read
  std::optional<int> track;
  std::optional<int> channel;
  std::optional<int> note;  // notes; polyphonic aftertouch
  int velocity = 0;
  std::int64_t durationTicks = 0;  // notes and deltas
  std::int64_t noteOffTick = 0;
  KxxEncoding encoding = KxxEncoding::shortForm;  // notes and deltas
  int controller = 0;
  int value = 0;  // control change, aftertouch
  int program = 0;
  int value14 = 0;
  std::uint8_t byte = 0;  // unknown
};

struct KxxParseError {
  std::size_t offset = 0;
  std::string message;
};

struct DecodeAttempt {
  std::string sourceFile;
  std::string chunkId;
  std::size_t chunkOffset = 0;
  std::size_t chunkLength = 0;
  KxxDecodeMode mode = KxxDecodeMode::looseResync;
  int ticksPerQuarter = 96;
  std::vector<KxxEvent> events;
  std::vector<MidiNoteEvent> midiEvents;
  std::size_t notesDecoded = 0;
  std::size_t controllersDecoded = 0;
  std::size_t programChangesDecoded = 0;
  std::size_t pitchBendsDecoded = 0;
  std::vector<KxxEvent> unknownEvents;
  std::vector<KxxParseError> parseErrors;
  std::vector<std::string> warnings;
  double score = 0;
  KxxConfidence confidence = KxxConfidence::low;
  bool recommendedForListening = false;
};

struct DecodeSelection {
  std::string sourceFile;
  KxxDecision decision = KxxDecision::exported;
  DecodeAttempt attempt;
};

inline constexpr double kDefaultMinimumScore = 0.45;
inline constexpr double kDefaultMaximumUnknownRatio = 0.72;

// Three to five entries whenever there is a chunk; "chunk_001" three times.
std::vector<DecodePlanEntry> planDecodeAttempts(const std::vector<KxxChunk>& rankedChunks);

DecodeAttempt decodeKxxChunk(ByteView chunkBytes, KxxDecodeMode mode, const std::string& sourceFile,
                             const std::string& chunkId, std::size_t chunkOffset);

// The attempts of the plan, in plan order; entries naming no chunk are skipped.
std::vector<DecodeAttempt> runDecodePlan(const std::string& sourceFile, const std::vector<KxxChunk>& rankedChunks);

// Unrecognised bytes over all events of the attempt.
double unknownRatio(const DecodeAttempt& attempt);

// The score used to compare attempts: the score plus bonuses for tracks and
// for the first chunk read loosely, less a share of the unknown ratio.
double attemptRank(const DecodeAttempt& attempt);

// Nothing for an empty list. Only the best attempt is judged.
std::optional<DecodeSelection> selectDecodeAttempt(const std::vector<DecodeAttempt>& attempts,
                                                   double minimumScore = kDefaultMinimumScore,
                                                   double maximumUnknownRatio = kDefaultMaximumUnknownRatio);

}  // namespace vexmoor
