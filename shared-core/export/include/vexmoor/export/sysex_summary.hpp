#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

// Where the SysEx export of a source stands: something exported, only
// Voice/Sound candidates that gave nothing, ready files not yet exported,
// or nothing to export.
enum class SysexStatus : std::uint8_t { success, unsupported, ready, notAvailable };
inline constexpr std::string_view kSysexStatusNames[] = {"success", "unsupported", "ready", "not_available"};
constexpr std::span<const std::string_view> enumNames(SysexStatus) { return kSysexStatusNames; }

// One SysEx file a package holds: for the voice SysEx export, one per
// written TG77-safe voice bank.
struct ExportedBankRecord {
  std::string source;                   // the entry's path
  std::optional<std::uint64_t> offset;  // where an embedded frame began in the source
  std::string sysex;                    // "sysex/{bankName}"
  std::optional<std::string> manifest;  // "debug/zi2da77-safe/{manifestName}"
  std::string blockType;                // "zi2da77-safe-voice-bank"
  std::string confidence;
  std::vector<std::string> warnings;
};

// The SysEx section of a report.
struct SysexReportRecord {
  bool attempted = false;
  std::size_t readySysExFiles = 0;
  std::size_t voiceSoundCandidates = 0;
  std::size_t embeddedSysExExported = 0;
  std::size_t voiceSoundConverted = 0;
  std::size_t exported = 0;
  std::size_t unsupportedVoiceSound = 0;
  SysexStatus status = SysexStatus::notAvailable;
  std::string message;
  std::vector<ExportedBankRecord> files;
};

struct SysexSummary {
  bool canExport = false;
  std::size_t readySysExFiles = 0;
  std::size_t voiceSoundCandidates = 0;
  std::size_t exported = 0;
  SysexStatus status = SysexStatus::notAvailable;
  std::string message;
  SysexReportRecord report;
};

// What an export did, for the summary of its package. Absent fields are
// derived from the others.
struct SysexSummaryOptions {
  std::optional<std::size_t> exported;
  std::optional<std::size_t> embeddedSysExExported;
  std::optional<std::size_t> voiceSoundConverted;
  std::optional<std::size_t> unsupportedVoiceSound;
  std::optional<std::vector<ExportedBankRecord>> files;
};

// From the files and a bare exported count: Voice/Sound candidates alone
// are not reported as unsupported.
SysexSummary summarizeSysex(std::span<const ScannedFile> files, std::size_t exported = 0);

// From the files and an export's counts: with nothing exported, Voice/Sound
// candidates count as unsupported unless the options say otherwise.
SysexSummary summarizeSysex(std::span<const ScannedFile> files, const SysexSummaryOptions& options);

template <class V, FieldsOf<ExportedBankRecord> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("offset", r.offset);
  v.field("sysex", r.sysex);
  v.field("manifest", r.manifest);
  v.field("blockType", r.blockType);
  v.field("confidence", r.confidence);
  v.field("warnings", r.warnings);
}

template <class V, FieldsOf<SysexReportRecord> R>
void fields(V& v, R& r) {
  v.field("attempted", r.attempted);
  v.field("readySysExFiles", r.readySysExFiles);
  v.field("voiceSoundCandidates", r.voiceSoundCandidates);
  v.field("embeddedSysExExported", r.embeddedSysExExported);
  v.field("voiceSoundConverted", r.voiceSoundConverted);
  v.field("exported", r.exported);
  v.field("unsupportedVoiceSound", r.unsupportedVoiceSound);
  v.field("status", r.status);
  v.field("message", r.message);
  v.field("files", r.files);
}

template <class V, FieldsOf<SysexSummary> R>
void fields(V& v, R& r) {
  v.field("canExport", r.canExport);
  v.field("readySysExFiles", r.readySysExFiles);
  v.field("voiceSoundCandidates", r.voiceSoundCandidates);
  v.field("exported", r.exported);
  v.field("status", r.status);
  v.field("message", r.message);
  v.field("report", r.report);
}

}  // namespace vexmoor
