/*
 * Rebuilds a Detection from JSON: the five fields every Detection from detectFileType carries are
 * required, supportedExport and futureDecoder may be absent, and JsonFields folds all the reads
 * into the returned Parsed value.
 */
#include "vexmoor/intake/detection.hpp"

namespace vexmoor {

template <>
Parsed<Detection> fromJson<Detection>(const Json& json) {
  Detection detection;
  JsonFields fields(json);
  fields.required("type", detection.type);
  fields.required("label", detection.label);
  fields.required("confidence", detection.confidence);
  fields.required("notes", detection.notes);
  fields.required("unsupported", detection.unsupported);
  fields.optional("supportedExport", detection.supportedExport);
  fields.optional("futureDecoder", detection.futureDecoder);
  return fields.result(std::move(detection));
}

}  // namespace vexmoor
