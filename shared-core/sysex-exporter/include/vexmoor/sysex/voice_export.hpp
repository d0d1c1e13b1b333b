#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/sysex/voice_frame.hpp"

namespace vexmoor {

constexpr const char* kVoiceExporterName = "zi2da77-safe";

// How the export of one bank ended: a bank is written with success (every
// slot made a frame) and partial (some slots skipped), none otherwise.
enum class VoiceExportStatus : std::uint8_t { success, partial, blocked, unsupported };
inline constexpr std::string_view kVoiceExportStatusNames[] = {"success", "partial", "blocked", "unsupported"};
constexpr std::span<const std::string_view> enumNames(VoiceExportStatus) { return kVoiceExportStatusNames; }

constexpr bool writesBank(VoiceExportStatus status) {
  return status == VoiceExportStatus::success || status == VoiceExportStatus::partial;
}

// Keyed counts in the order they are to be written; an object in JSON.
using CountList = std::vector<std::pair<std::string, std::size_t>>;

// A slot that produced no frame.
struct SkippedSlot {
  std::size_t slotIndex = 0;
  std::size_t nativeOffset = 0;
  std::optional<int> mode;  // absent when the slot starts past the end of the file
  std::optional<std::string> modeLabel;
  std::string reason;  // the slot's blockers joined by "; "
};

// A frame that passed every check and went into the bank.
struct ConvertedFrame {
  std::size_t slotIndex = 0;
  std::size_t nativeOffset = 0;
  int mode = 0;
  std::string modeLabel;
  std::size_t outputByteCount = 0;  // body length
  std::size_t frameLength = 0;
  std::uint8_t checksum = 0;
  Bytes bytes;
  VoiceFrameCheck validation;
};

struct VoiceExportManifest {
  std::string sourceFileBasename;
  std::optional<std::string> headerType;
  std::size_t frameCount = 0;
  std::size_t skippedSlots = 0;
  std::vector<std::string> skippedModes;  // ascending, "missing" last
  CountList skippedModeHistogram;         // ascending, "missing" last
  CountList modeHistogram;                // "{mode}:{label}", in order of first occurrence
  CountList frameSizeHistogram;           // ascending frame length
  std::size_t checksumValidCount = 0;
  std::size_t parserValidCount = 0;
  std::string sha256;
  std::string exporter = kVoiceExporterName;
  std::optional<std::string> warning;  // absent on success
  std::string outputFileName;
  std::vector<SkippedSlot> skippedSlotDetails;
};

// Why no route wraps native voice records as SysEx: fixed texts.
struct VoiceExportGuard {
  bool unsafeNative160DirectExportReachable = false;
  std::vector<std::string> guardedBy = {
      "shared-core/sysex-exporter exports only byte-exact embedded Yamaha F0 43 ... F7 frames for product paths",
      "16x160/native160 direct VCED/AVCED/VMEM/ACED wrapping remains blocked",
      "Product voice SysEx export routes only through the ZI2DA77-safe product helper; analyzer previews remain "
      "ignored"};
  std::string result = "blocked";
};

struct VoiceExportDebug {
  std::string exporter = kVoiceExporterName;
  VoiceExportStatus status = VoiceExportStatus::unsupported;
  std::string message;
  std::string sourceFile;
  std::string sourceFileBasename;
  std::optional<std::string> headerType;
  std::string outputFileName;
  std::string manifestFileName;
  std::size_t frameCount = 0;
  std::vector<SkippedSlot> skippedSlots;
  std::vector<std::string> skippedModes;
  CountList modeHistogram;
  CountList frameSizeHistogram;
  std::size_t checksumValidCount = 0;
  std::size_t parserValidCount = 0;
  std::string sha256;
  std::vector<std::string> blockers;  // distinct skip reasons, first occurrence first
  std::vector<std::string> warnings;
  VoiceExportGuard guard;
};

struct VoiceExportResult {
  VoiceExportStatus status = VoiceExportStatus::unsupported;
  std::string sourceFile;
  std::string sourceFileBasename;
  std::optional<std::string> headerType;
  std::string sysexFileName;
  std::string manifestFileName;
  std::optional<Bytes> sysexBytes;  // only when the status writes a bank
  VoiceExportManifest manifest;
  VoiceExportDebug debugJson;
  std::string debugText;
  std::vector<std::string> warnings;
  std::string message;
  std::string confidence = "medium";
  std::size_t framesWritten = 0;
  std::size_t slotsSkipped = 0;
  std::vector<std::string> skippedModes;
  std::size_t checksumValidCount = 0;
  std::size_t parserValidCount = 0;
};

// Converts one SY voice bank ("SY1 ALL" / "SY1 SYNALL") into a TG77-safe bank
// of voice frames. Writes nothing and never fails: problems become the status.
VoiceExportResult exportVoiceBank(const std::string& fileName, ByteView content);

// The message of a status. A blocked result's own message names what blocked it (a slot past the end
// of the file, a missing or unknown mode byte, no mode that makes a frame);
// this one is for rebuilt frames that failed their checks.
std::string voiceExportMessage(VoiceExportStatus status);

// The debug text of a debug record: lines joined by line feeds, no final one.
std::string voiceExportDebugText(const VoiceExportDebug& debug);

template <class V, FieldsOf<SkippedSlot> R>
void fields(V& v, R& r) {
  v.field("slotIndex", r.slotIndex);
  v.field("nativeOffset", r.nativeOffset);
  v.field("mode", r.mode);
  v.field("modeLabel", r.modeLabel);
  v.field("reason", r.reason);
}

template <class V, FieldsOf<VoiceExportManifest> R>
void fields(V& v, R& r) {
  v.field("sourceFileBasename", r.sourceFileBasename);
  v.field("headerType", r.headerType);
  v.field("frameCount", r.frameCount);
  v.field("skippedSlots", r.skippedSlots);
  v.field("skippedModes", r.skippedModes);
  v.field("skippedModeHistogram", r.skippedModeHistogram);
  v.field("modeHistogram", r.modeHistogram);
  v.field("frameSizeHistogram", r.frameSizeHistogram);
  v.field("checksumValidCount", r.checksumValidCount);
  v.field("parserValidCount", r.parserValidCount);
  v.field("sha256", r.sha256);
  v.field("exporter", r.exporter);
  v.field("warning", r.warning);
  v.field("outputFileName", r.outputFileName);
  v.field("skippedSlotDetails", r.skippedSlotDetails);
}

template <class V, FieldsOf<VoiceExportGuard> R>
void fields(V& v, R& r) {
  v.field("unsafeNative160DirectExportReachable", r.unsafeNative160DirectExportReachable);
  v.field("guardedBy", r.guardedBy);
  v.field("result", r.result);
}

template <class V, FieldsOf<VoiceExportDebug> R>
void fields(V& v, R& r) {
  v.field("exporter", r.exporter);
  v.field("status", r.status);
  v.field("message", r.message);
  v.field("sourceFile", r.sourceFile);
  v.field("sourceFileBasename", r.sourceFileBasename);
  v.field("headerType", r.headerType);
  v.field("outputFileName", r.outputFileName);
  v.field("manifestFileName", r.manifestFileName);
  v.field("frameCount", r.frameCount);
  v.field("skippedSlots", r.skippedSlots);
  v.field("skippedModes", r.skippedModes);
  v.field("modeHistogram", r.modeHistogram);
  v.field("frameSizeHistogram", r.frameSizeHistogram);
  v.field("checksumValidCount", r.checksumValidCount);
  v.field("parserValidCount", r.parserValidCount);
  v.field("sha256", r.sha256);
  v.field("blockers", r.blockers);
  v.field("warnings", r.warnings);
  v.field("guard", r.guard);
}

}  // namespace vexmoor
