#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor {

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
  bool attempted = true;
  std::string status;  // "failed", "partial" or "success"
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

Json toJson(const CounterFileRecord& record);
Json toJson(const CountersRecord& record);
Json toJson(const FullExportSummary& summary);
template <>
Parsed<CounterFileRecord> fromJson<CounterFileRecord>(const Json& json);
template <>
Parsed<CountersRecord> fromJson<CountersRecord>(const Json& json);
template <>
Parsed<FullExportSummary> fromJson<FullExportSummary>(const Json& json);

}  // namespace vexmoor
