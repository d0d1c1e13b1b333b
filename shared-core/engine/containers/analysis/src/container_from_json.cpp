/*
 * Reads the three analysis records back from JSON under the same keys toJson writes them with.
 * Every key is read through JsonFields::required into the matching member, and result() receives
 * the filled record only after all the reads.
 */
#include "vexmoor/containers/container_analysis.hpp"

namespace vexmoor {

template <>
Parsed<ContainerMarker> fromJson<ContainerMarker>(const Json& json) {
  ContainerMarker marker;
  JsonFields fields(json);
  fields.required("marker", marker.marker);
  fields.required("offset", marker.offset);
  fields.required("kind", marker.kind);
  return fields.result(std::move(marker));
}

// The eight keys here must stay in step with toJson(ContainerBlock), which writes the same set.
template <>
Parsed<ContainerBlock> fromJson<ContainerBlock>(const Json& json) {
  ContainerBlock block;
  JsonFields fields(json);
  fields.required("type", block.type);
  fields.required("offset", block.offset);
  fields.required("length", block.length);
  fields.required("confidence", block.confidence);
  fields.required("marker", block.marker);
  fields.required("rawPreview", block.rawPreview);
  fields.required("extractedFileName", block.extractedFileName);
  fields.required("status", block.status);
  return fields.result(std::move(block));
}

// The eleven keys here must stay in step with toJson(ContainerAnalysis). The nested "markers" and
// "blocks" arrays hold the records read by the two functions above.
template <>
Parsed<ContainerAnalysis> fromJson<ContainerAnalysis>(const Json& json) {
  ContainerAnalysis analysis;
  JsonFields fields(json);
  fields.required("sourceFileName", analysis.sourceFileName);
  fields.required("containerType", analysis.containerType);
  fields.required("fileSize", analysis.fileSize);
  fields.required("headerHex", analysis.headerHex);
  fields.required("headerAscii", analysis.headerAscii);
  fields.required("printableStrings", analysis.printableStrings);
  fields.required("markers", analysis.markers);
  fields.required("blocks", analysis.blocks);
  fields.required("warnings", analysis.warnings);
  fields.required("conversionStatus", analysis.conversionStatus);
  return fields.result(std::move(analysis));
}

}  // namespace vexmoor
