#include "vexmoor/export/song_decode_summary.hpp"

namespace vexmoor {

Json toJson(const SongExportedFile& file) {
  Json json = Json::object();
  json["source"] = file.source;
  if (file.midi) json["midi"] = *file.midi;
  json["debug"] = file.debug;
  json["debugText"] = file.debugText;
  json["outcome"] = file.outcome;
  json["song"] = toJson(file.song);
  if (file.reason) json["reason"] = *file.reason;
  return json;
}

Json toJson(const SongDecodeSummary& summary) {
  Json json = Json::object();
  json["exported"] = summary.exported;
  json["unverifiedRulesUsed"] = summary.unverifiedRulesUsed;
  json["failed"] = summary.failed;
  Json files = Json::array();
  for (const SongExportedFile& file : summary.files) files.push_back(toJson(file));
  json["files"] = std::move(files);
  return json;
}

}  // namespace vexmoor
