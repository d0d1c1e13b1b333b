/*
 * Rebuilds a SourceRecord from JSON; byteSize is optional because the mock source sets none.
 */
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

template <>
Parsed<SourceRecord> fromJson<SourceRecord>(const Json& json) {
  SourceRecord source;
  JsonFields fields(json);
  fields.required("kind", source.kind);
  fields.required("label", source.label);
  fields.required("fileCount", source.fileCount);
  fields.optional("byteSize", source.byteSize);
  fields.required("note", source.note);
  return fields.result(std::move(source));
}

}  // namespace vexmoor
