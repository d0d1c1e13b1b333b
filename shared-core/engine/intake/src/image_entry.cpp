#include "vexmoor/intake/image_entry.hpp"

#include <algorithm>

#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

bool isDamagedImageFile(const ScannedFile& file) {
  return file.imageEntry && std::any_of(file.imageEntry->warnings.begin(), file.imageEntry->warnings.end(),
                                        [](const ImageWarning& w) { return w.code != kRecoveredCode; });
}

bool isRecoveredImageFile(const ScannedFile& file) {
  return file.imageEntry && std::any_of(file.imageEntry->warnings.begin(), file.imageEntry->warnings.end(),
                                        [](const ImageWarning& w) { return w.code == kRecoveredCode; });
}

std::string imageDamageText(const ImageEntry& entry) {
  std::string text;
  for (const ImageWarning& warning : entry.warnings) text += (text.empty() ? "" : " ") + warning.text;
  return text;
}

Json toJson(const ImageWarning& warning) {
  Json json = Json::object();
  json["code"] = warning.code;
  json["text"] = warning.text;
  return json;
}

Json toJson(const ImageEntry& entry) {
  Json json = Json::object();
  json["volumePath"] = entry.volumePath;
  json["shortName"] = entry.shortName;
  Json warnings = Json::array();
  for (const ImageWarning& warning : entry.warnings) warnings.push_back(toJson(warning));
  json["warnings"] = std::move(warnings);
  return json;
}

template <>
Parsed<ImageWarning> fromJson<ImageWarning>(const Json& json) {
  ImageWarning warning;
  JsonFields fields(json);
  fields.required("code", warning.code);
  fields.required("text", warning.text);
  return fields.result(std::move(warning));
}

template <>
Parsed<ImageEntry> fromJson<ImageEntry>(const Json& json) {
  ImageEntry entry;
  JsonFields fields(json);
  fields.required("volumePath", entry.volumePath);
  fields.required("shortName", entry.shortName);
  fields.required("warnings", entry.warnings);
  return fields.result(std::move(entry));
}

}  // namespace vexmoor
