#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"

namespace vexmoor {

struct ScannedFile;

// What kind of file it is.
enum class DetectionType : std::uint8_t {
  midi,
  sysex,
  allData,
  kseqCandidate,
  voiceBank,
  sequence,
  sample,
  card,
  mdr,
  diskImage,
  unknown,
};
inline constexpr std::string_view kDetectionTypeNames[] = {
    "midi", "sysex", "all-data", "kseq-candidate", "voice-bank", "sequence",
    "sample", "card", "mdr", "disk-image", "unknown"};
constexpr std::span<const std::string_view> enumNames(DetectionType) { return kDetectionTypeNames; }

enum class DetectionConfidence : std::uint8_t { confirmed, likely, unsupported, unknown };
inline constexpr std::string_view kDetectionConfidenceNames[] = {"confirmed", "likely", "unsupported", "unknown"};
constexpr std::span<const std::string_view> enumNames(DetectionConfidence) { return kDetectionConfidenceNames; }

// What the file can be exported as.
enum class SupportedExport : std::uint8_t { midi, sysex, rawPreservation };
inline constexpr std::string_view kSupportedExportNames[] = {"midi", "sysex", "raw-preservation"};
constexpr std::span<const std::string_view> enumNames(SupportedExport) { return kSupportedExportNames; }

// The decoder a later version is meant to bring.
enum class FutureDecoder : std::uint8_t { txxContainerAnalysis, kseqToMidiPlanned };
inline constexpr std::string_view kFutureDecoderNames[] = {"TXX_CONTAINER_ANALYSIS", "KSEQ_TO_MIDI_PLANNED"};
constexpr std::span<const std::string_view> enumNames(FutureDecoder) { return kFutureDecoderNames; }

// What a file most likely holds, decided once from its first bytes and name.
struct Detection {
  DetectionType type = DetectionType::unknown;
  std::string label;  // display name of the type
  DetectionConfidence confidence = DetectionConfidence::unknown;
  std::vector<std::string> notes;  // exactly one sentence
  bool unsupported = false;        // only preservation is possible
  std::optional<SupportedExport> supportedExport;
  std::optional<FutureDecoder> futureDecoder;
};

// Classifies a file from its name and whole content; never fails.
Detection detectFileType(std::string_view name, ByteView content);

template <class V, FieldsOf<Detection> R>
void fields(V& v, R& r) {
  v.field("type", r.type);
  v.field("label", r.label);
  v.field("confidence", r.confidence);
  v.field("notes", r.notes);
  v.field("unsupported", r.unsupported);
  v.field("supportedExport", r.supportedExport);
  v.field("futureDecoder", r.futureDecoder);
}

}  // namespace vexmoor
