/*
 * Builds the JSON for skipped slots, the manifest, the guard and the debug record by assigning
 * keys in field order. Optional fields that are absent are left out rather than written as null.
 * CountLists become objects keyed by their texts; the keys are already unique because count() and
 * ascendingCounts never repeat one.
 */
#include "vexmoor/sysex/voice_export.hpp"

namespace vexmoor {
namespace {

Json countsJson(const CountList& counts) {
  Json object = Json::object();
  // Keys are assigned in list order; a repeated key would overwrite the earlier value rather than
  // add a second entry.
  for (const auto& [key, value] : counts) object[key] = value;
  return object;
}

Json listJson(const std::vector<SkippedSlot>& slots) {
  Json list = Json::array();
  for (const SkippedSlot& slot : slots) list.push_back(toJson(slot));
  return list;
}

}  // namespace

Json toJson(const SkippedSlot& slot) {
  Json json = jsonObject(5);
  json["slotIndex"] = slot.slotIndex;
  json["nativeOffset"] = slot.nativeOffset;
  // A slot without a mode byte gets neither the mode key nor the label key.
  if (slot.mode) json["mode"] = *slot.mode;
  if (slot.modeLabel) json["modeLabel"] = *slot.modeLabel;
  json["reason"] = slot.reason;
  return json;
}

Json toJson(const VoiceExportManifest& manifest) {
  Json json = jsonObject(16);
  json["sourceFileBasename"] = manifest.sourceFileBasename;
  // An unsupported file has no header type, so the manifest omits the key.
  if (manifest.headerType) json["headerType"] = *manifest.headerType;
  json["frameCount"] = manifest.frameCount;
  json["skippedSlots"] = manifest.skippedSlots;
  json["skippedModes"] = manifest.skippedModes;
  json["skippedModeHistogram"] = countsJson(manifest.skippedModeHistogram);
  json["modeHistogram"] = countsJson(manifest.modeHistogram);
  json["frameSizeHistogram"] = countsJson(manifest.frameSizeHistogram);
  json["checksumValidCount"] = manifest.checksumValidCount;
  json["parserValidCount"] = manifest.parserValidCount;
  json["sha256"] = manifest.sha256;
  json["exporter"] = manifest.exporter;
  // Only success leaves the warning absent, so only a success manifest lacks this key.
  if (manifest.warning) json["warning"] = *manifest.warning;
  json["outputFileName"] = manifest.outputFileName;
  // The full skipped-slot records come after the counts, each in the same shape used for the debug
  // record's skippedSlots list.
  json["skippedSlotDetails"] = listJson(manifest.skippedSlotDetails);
  return json;
}

Json toJson(const VoiceExportGuard& guard) {
  Json json = Json::object();
  json["unsafeNative160DirectExportReachable"] = guard.unsafeNative160DirectExportReachable;
  // The fixed guard texts are written as a list, in the order the struct declares them.
  json["guardedBy"] = guard.guardedBy;
  json["result"] = guard.result;
  return json;
}

Json toJson(const VoiceExportDebug& debug) {
  Json json = jsonObject(19);
  json["exporter"] = debug.exporter;
  json["status"] = debug.status;
  json["message"] = debug.message;
  json["sourceFile"] = debug.sourceFile;
  json["sourceFileBasename"] = debug.sourceFileBasename;
  if (debug.headerType) json["headerType"] = *debug.headerType;
  json["outputFileName"] = debug.outputFileName;
  json["manifestFileName"] = debug.manifestFileName;
  json["frameCount"] = debug.frameCount;
  // The debug record lists skipped slots as full objects, while the manifest gives only their
  // count under the same key name.
  json["skippedSlots"] = listJson(debug.skippedSlots);
  json["skippedModes"] = debug.skippedModes;
  json["modeHistogram"] = countsJson(debug.modeHistogram);
  json["frameSizeHistogram"] = countsJson(debug.frameSizeHistogram);
  json["checksumValidCount"] = debug.checksumValidCount;
  json["parserValidCount"] = debug.parserValidCount;
  json["sha256"] = debug.sha256;
  json["blockers"] = debug.blockers;
  json["warnings"] = debug.warnings;
  json["guard"] = toJson(debug.guard);
  return json;
}

}  // namespace vexmoor
