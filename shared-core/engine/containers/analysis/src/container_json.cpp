/*
 * Writes the analysis records as JSON objects under the keys fromJson reads. jsonObject gets the
 * number of keys each object will hold.
 */
#include "vexmoor/containers/container_analysis.hpp"

namespace vexmoor {

Json toJson(const ContainerMarker& marker) {
  Json json = jsonObject(3);
  json["marker"] = marker.marker;
  json["offset"] = marker.offset;
  json["kind"] = marker.kind;
  return json;
}

Json toJson(const ContainerBlock& block) {
  Json json = jsonObject(8);
  json["type"] = block.type;
  json["offset"] = block.offset;
  json["length"] = block.length;
  json["confidence"] = block.confidence;
  json["marker"] = block.marker;
  json["rawPreview"] = block.rawPreview;
  json["extractedFileName"] = block.extractedFileName;
  json["status"] = block.status;
  return json;
}

Json toJson(const ContainerAnalysis& analysis) {
  Json json = jsonObject(11);
  json["sourceFileName"] = analysis.sourceFileName;
  json["containerType"] = analysis.containerType;
  json["fileSize"] = analysis.fileSize;
  json["headerHex"] = analysis.headerHex;
  json["headerAscii"] = analysis.headerAscii;
  json["printableStrings"] = analysis.printableStrings;
  // Markers and blocks are converted element by element in vector order; the string vectors are
  // assigned whole.
  Json& markers = json["markers"] = Json::array();
  for (const auto& marker : analysis.markers) markers.push_back(toJson(marker));
  Json& blocks = json["blocks"] = Json::array();
  for (const auto& block : analysis.blocks) blocks.push_back(toJson(block));
  json["warnings"] = analysis.warnings;
  json["conversionStatus"] = analysis.conversionStatus;
  return json;
}

}  // namespace vexmoor
