/*
 * Parses the song decoder's JSON into SongExportedFile and SongDecodeSummary records. Each record
 * is filled key by key through JsonFields and returned through fields.result. In each file only
 * "midi" and "reason" are optional; the song and every summary count are required.
 */
#include "vexmoor/export/song_decode_summary.hpp"

namespace vexmoor {

template <>
Parsed<SongExportedFile> fromJson<SongExportedFile>(const Json& json) {
  SongExportedFile file;
  JsonFields fields(json);
  fields.required("source", file.source);
  fields.optional("midi", file.midi);
  fields.required("debug", file.debug);
  // debugText is required here, although the text report prints only debug.
  fields.required("debugText", file.debugText);
  fields.required("outcome", file.outcome);
  fields.required("song", file.song);
  fields.optional("reason", file.reason);
  return fields.result(std::move(file));
}

template <>
Parsed<SongDecodeSummary> fromJson<SongDecodeSummary>(const Json& json) {
  SongDecodeSummary summary;
  JsonFields fields(json);
  fields.required("exported", summary.exported);
  fields.required("unverifiedRulesUsed", summary.unverifiedRulesUsed);
  fields.required("failed", summary.failed);
  fields.required("files", summary.files);
  return fields.result(std::move(summary));
}

}  // namespace vexmoor
