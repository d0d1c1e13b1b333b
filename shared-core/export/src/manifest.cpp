/*
 * Builds the package manifest JSON and the status sentence for each file in it. buildManifest
 * writes app and package facts, a fixed layout list, summary counts from the action outcome, and
 * one record per source entry. Copy failures and moved originals are looked up by the entry's
 * index in the source list. manifestFileStatus picks the status from the action and the file's
 * classification, checking the most specific case first.
 */
#include "vexmoor/export/manifest.hpp"

#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor {

// copyFailure is read only for the backup action; for other actions the status depends only on the
// action and the file's kind.
std::string manifestFileStatus(const ScannedFile& file, PackageAction action, const std::string* copyFailure) {
  if (action == PackageAction::backup) {
    if (copyFailure != nullptr) return "Original file not preserved: " + *copyFailure;
    return "Original file preserved";
  }
  const bool kxx = isKxxFile(file);
  if (action == PackageAction::midi && kxx) return "Experimental Kxx MIDI export attempted";
  // A voice bank file only gets this status under the voice SysEx action; under any other action
  // it falls through to the later checks.
  if (action == PackageAction::voiceSysex && isVoiceBankFile(file)) return "ZI2DA77-safe Voice SysEx Bank export checked";
  // Only a backup copies originals: any other package names where the original is.
  if (kxx) return "Kxx sequence file not exported by this action; the original stays in the source and in any backup package";
  // The file's own detection label is the fallback when no earlier case applies.
  if (file.detection.type == DetectionType::allData) return "Native Yamaha sequence found - MIDI conversion pending decoder support";
  return file.detection.label;
}

Json buildManifest(const std::vector<SourceEntry>& entries, const ActionOutcome& outcome, PackageAction action,
                   const std::string& packageName, UnixMillis createdAt) {
  Json manifest = Json::object();
  manifest["app"] = "Vexmoor";
  manifest["createdAt"] = isoUtcText(createdAt);
  manifest["packageName"] = packageName;
  manifest["packageLayout"] = {"original_files", "extracted_sysex", "extracted_sequence_blocks", "analysis",
                               "reports",        "logs",            "manifest.json"};
  Json summary = Json::object();
  summary["originalFiles"] = outcome.copiedFiles;
  summary["failedFiles"] = outcome.failedFiles;
  summary["midiFiles"] = outcome.midiExported;
  summary["sysexFiles"] = outcome.sysexExported;
  summary["rawFiles"] = outcome.rawExported;
  manifest["summary"] = std::move(summary);

  Json files = Json::array();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ScannedFile& file = entries[i].scanned;
    // copyFailures and movedOriginals are both keyed by the entry's position in entries, so the
    // order of entries must match the one the action used.
    const auto failure = outcome.copyFailures.find(i);
    Json record = Json::object();
    record["path"] = file.path;
    record["name"] = file.name;
    record["size"] = file.size;
    record["type"] = file.detection.label;
    // The sha256 key is left out when no hash was computed, rather than written as null.
    if (file.sha256) record["sha256"] = *file.sha256;
    record["status"] = manifestFileStatus(file, action, failure == outcome.copyFailures.end() ? nullptr : &failure->second);
    // packagePath appears only for originals written somewhere other than their own path.
    if (const auto moved = outcome.movedOriginals.find(i); moved != outcome.movedOriginals.end()) {
      record["packagePath"] = moved->second;
    }
    files.push_back(std::move(record));
  }
  manifest["files"] = std::move(files);
  return manifest;
}

}  // namespace vexmoor
