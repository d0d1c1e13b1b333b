/*
 * Specializes fromJson for the SysEx export records. A default record is filled key by key through
 * JsonFields and returned via fields.result. Every SysexReportRecord key goes through required,
 * matching the fields summarize fills. In each exported bank only "offset" and "manifest" are
 * optional, and the text report prints each of those only when present.
 */
#include "vexmoor/export/sysex_summary.hpp"

namespace vexmoor {

template <>
Parsed<ExportedBankRecord> fromJson<ExportedBankRecord>(const Json& json) {
  ExportedBankRecord record;
  JsonFields fields(json);
  fields.required("source", record.source);
  fields.optional("offset", record.offset);
  fields.required("sysex", record.sysex);
  fields.optional("manifest", record.manifest);
  fields.required("blockType", record.blockType);
  fields.required("confidence", record.confidence);
  // warnings is read for every bank, although the text report's SysEx section does not print it.
  fields.required("warnings", record.warnings);
  return fields.result(std::move(record));
}

template <>
Parsed<SysexReportRecord> fromJson<SysexReportRecord>(const Json& json) {
  SysexReportRecord record;
  JsonFields fields(json);
  fields.required("attempted", record.attempted);
  fields.required("readySysExFiles", record.readySysExFiles);
  fields.required("voiceSoundCandidates", record.voiceSoundCandidates);
  fields.required("embeddedSysExExported", record.embeddedSysExExported);
  fields.required("voiceSoundConverted", record.voiceSoundConverted);
  fields.required("exported", record.exported);
  fields.required("unsupportedVoiceSound", record.unsupportedVoiceSound);
  fields.required("status", record.status);
  fields.required("message", record.message);
  fields.required("files", record.files);
  return fields.result(std::move(record));
}

}  // namespace vexmoor
