/*
 * Derives the SysEx export status from the scanned files and optional export counts. summarize
 * totals ready items and Voice/Sound candidates, then fills any count the options leave unset. It
 * picks one status and message and copies the same figures into summary.report. The two overloads
 * differ only in whether options count as given, and that decides the unsupported default.
 */
#include "vexmoor/export/sysex_summary.hpp"

#include <algorithm>

#include "vexmoor/export/summary_terms.hpp"

namespace vexmoor {
namespace {

SysexSummary summarize(std::span<const ScannedFile> files, const SysexSummaryOptions& options,
                       bool optionsGiven) {
  std::size_t d = 0;
  std::size_t h = 0;
  for (const auto& file : files) {
    d += readySysexCount(file);
    h += voiceSoundCandidateCount(file);
  }
  // Unset counts are derived: s defaults to min(v, d) and k to whatever of v remains. With d = 2
  // and v = 5, s = 2 and k = 3; with v = 1, s = 1 and k = 0.
  const std::size_t v = options.exported.value_or(0);
  const std::size_t s = options.embeddedSysExExported.value_or(std::min(v, d));
  const std::size_t k = options.voiceSoundConverted.value_or(v > s ? v - s : 0);
  // a falls back to every candidate only when options were given, candidates exist and nothing was
  // exported. The exported-count overload therefore never yields the unsupported status.
  const std::size_t a = options.unsupportedVoiceSound.value_or(optionsGiven && h > 0 && v == 0 ? h : 0);

  SysexSummary summary;
  summary.canExport = d > 0 || v > 0;
  summary.readySysExFiles = d;
  summary.voiceSoundCandidates = h;
  summary.exported = v;
  // The status order is: any export means success, then unsupported Voice/Sound, then ready files,
  // and otherwise notAvailable.
  if (v > 0) {
    summary.status = SysexStatus::success;
    summary.message = "SysEx export complete: " + std::to_string(v) + " file(s).";
  } else if (a > 0) {
    summary.status = SysexStatus::unsupported;
    summary.message =
        "Voice/Sound candidates found, but no real Yamaha F0 43 ... F7 SysEx frame was found. The original stays in the source.";
  } else if (d > 0) {
    summary.status = SysexStatus::ready;
    summary.message = std::to_string(d) + " ready SysEx file(s) found.";
  } else {
    summary.status = SysexStatus::notAvailable;
    summary.message = h > 0 ? "No real Yamaha SysEx frames found in this file. The original stays in the source."
                            : "No real Yamaha SysEx frames found.";
  }

  auto& report = summary.report;
  report.attempted = summary.canExport || a > 0;
  report.readySysExFiles = d;
  report.voiceSoundCandidates = h;
  report.embeddedSysExExported = s;
  report.voiceSoundConverted = k;
  report.exported = v;
  report.unsupportedVoiceSound = a;
  report.status = summary.status;
  report.message = summary.message;
  if (options.files) report.files = *options.files;
  return summary;
}

}  // namespace

SysexSummary summarizeSysex(std::span<const ScannedFile> files, std::size_t exported) {
  SysexSummaryOptions options;
  options.exported = exported;
  return summarize(files, options, false);
}

SysexSummary summarizeSysex(std::span<const ScannedFile> files, const SysexSummaryOptions& options) {
  return summarize(files, options, true);
}

}  // namespace vexmoor
