/*
 * Holds the record of a full export: the per-family counters a package action fills in, and the
 * summary that summarizeFullExport builds from them. The summary adds a status, and its SysEx, raw
 * and debug parts carry extra counts. Each record has a fields overload that names its keys in a
 * fixed order, and the summary's overload reaches the nested records through the overloads
 * declared before it.
 */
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

namespace vexmoor {

// failed when any family failed, else partial when any left files
// unsupported, else success.
enum class FullExportStatus : std::uint8_t { failed, partial, success };
// Indexed by FullExportStatus value: failed is 0 and "failed", success is 2 and "success", so the
// order must follow the enumerators.
inline constexpr std::string_view kFullExportStatusNames[] = {"failed", "partial", "success"};
constexpr std::span<const std::string_view> enumNames(FullExportStatus) { return kFullExportStatusNames; }

// One output of an export family.
struct CounterFileRecord {
  std::string source;
  std::string output;
  std::string category;
  std::string confidence;
  std::vector<std::string> warnings;
};

// How one export family went.
struct CountersRecord {
  std::size_t attempted = 0;
  std::size_t exported = 0;
  std::size_t unsupported = 0;
  std::size_t failed = 0;
  // The per-output detail beside the four counts; nothing in this header ties its length to them.
  std::vector<CounterFileRecord> files;
};

// What a package action did, family by family.
struct FullExportInput {
  std::size_t sourceFilesScanned = 0;
  CountersRecord midi;
  CountersRecord sysex;
  CountersRecord voiceSound;
  CountersRecord performance;
  CountersRecord system;
  CountersRecord raw;
  // An action may leave these three unset; the matching summary fields are plain values, so
  // summarizeFullExport decides what an unset one becomes.
  std::optional<std::size_t> readySysExFiles;
  std::optional<std::size_t> embeddedSysExExported;
  std::optional<std::vector<std::string>> debugFilesWritten;
  std::vector<std::string> warnings;
};

// The SysEx family with the counts of the families it draws on.
struct FullExportSysex {
  CountersRecord counters;
  std::size_t readySysExFiles = 0;
  std::size_t embeddedSysExExported = 0;
  std::size_t voiceSoundCandidates = 0;
  std::size_t voiceSoundConverted = 0;
  std::size_t performanceCandidates = 0;
  std::size_t performanceConverted = 0;
  std::size_t systemCandidates = 0;
  std::size_t systemConverted = 0;
  std::size_t unsupportedPreservedAsRaw = 0;
};

struct FullExportRaw {
  CountersRecord counters;
  std::size_t preserved = 0;
};

struct FullExportDebug {
  std::vector<std::string> filesWritten;
  std::size_t candidateCount = 0;
  std::vector<std::string> unsupportedReasons;
};

struct FullExportSummary {
  // A default-built summary reads as an attempted, successful export with zero counts until
  // summarizeFullExport fills it.
  bool attempted = true;
  FullExportStatus status = FullExportStatus::success;
  std::size_t sourceFilesScanned = 0;
  CountersRecord midi;
  FullExportSysex sysex;
  CountersRecord voiceSound;
  CountersRecord performance;
  CountersRecord system;
  FullExportRaw raw;
  FullExportDebug debug;
  std::vector<std::string> warnings;
};

// All counts 0, no files.
CountersRecord emptyCounters();

FullExportSummary summarizeFullExport(const FullExportInput& input);

template <class V, FieldsOf<CounterFileRecord> R>
void fields(V& v, R& r) {
  v.field("source", r.source);
  v.field("output", r.output);
  v.field("category", r.category);
  v.field("confidence", r.confidence);
  v.field("warnings", r.warnings);
}

template <class V, FieldsOf<CountersRecord> R>
void fields(V& v, R& r) {
  // The four counts come before the files list in every family's object, including the inlined
  // SysEx and raw ones.
  v.field("attempted", r.attempted);
  v.field("exported", r.exported);
  v.field("unsupported", r.unsupported);
  v.field("failed", r.failed);
  v.field("files", r.files);
}

// The SysEx and raw families write their extra counts into the same object
// as their counters.
template <class V, FieldsOf<FullExportSysex> R>
void fields(V& v, R& r) {
  v.inlined(r.counters);
  v.field("readySysExFiles", r.readySysExFiles);
  v.field("embeddedSysExExported", r.embeddedSysExExported);
  v.field("voiceSoundCandidates", r.voiceSoundCandidates);
  v.field("voiceSoundConverted", r.voiceSoundConverted);
  v.field("performanceCandidates", r.performanceCandidates);
  v.field("performanceConverted", r.performanceConverted);
  v.field("systemCandidates", r.systemCandidates);
  v.field("systemConverted", r.systemConverted);
  v.field("unsupportedPreservedAsRaw", r.unsupportedPreservedAsRaw);
}

template <class V, FieldsOf<FullExportRaw> R>
void fields(V& v, R& r) {
  v.inlined(r.counters);
  v.field("preserved", r.preserved);
}

// The debug part is written as its own object under the summary's debug key.
template <class V, FieldsOf<FullExportDebug> R>
void fields(V& v, R& r) {
  v.field("filesWritten", r.filesWritten);
  v.field("candidateCount", r.candidateCount);
  v.field("unsupportedReasons", r.unsupportedReasons);
}

template <class V, FieldsOf<FullExportSummary> R>
void fields(V& v, R& r) {
  // Keys follow this order. midi, voiceSound, performance and system use the CountersRecord
  // overload, while sysex and raw use their own overloads, which lay the counters and the extra
  // counts side by side in one object.
  v.field("attempted", r.attempted);
  v.field("status", r.status);
  v.field("sourceFilesScanned", r.sourceFilesScanned);
  v.field("midi", r.midi);
  v.field("sysex", r.sysex);
  v.field("voiceSound", r.voiceSound);
  v.field("performance", r.performance);
  v.field("system", r.system);
  v.field("raw", r.raw);
  v.field("debug", r.debug);
  v.field("warnings", r.warnings);
}

}  // namespace vexmoor
