/*
 * Rebuilds a ScannedFile from JSON. Fields that readScannedFile always fills are required, while
 * modified, sha256, containerAnalysis, song and imageEntry, which it or the image scan may leave
 * unset, are optional.
 */
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

template <>
Parsed<ScannedFile> fromJson<ScannedFile>(const Json& json) {
  ScannedFile file;
  JsonFields fields(json);
  fields.required("id", file.id);
  fields.required("name", file.name);
  fields.required("path", file.path);
  fields.required("extension", file.extension);
  fields.required("size", file.size);
  fields.optional("modified", file.modified);
  fields.required("signature", file.signature);
  fields.required("detection", file.detection);
  fields.required("hexPreview", file.hexPreview);
  fields.optional("sha256", file.sha256);
  fields.optional("containerAnalysis", file.containerAnalysis);
  fields.optional("song", file.song);
  fields.optional("imageEntry", file.imageEntry);
  return fields.result(std::move(file));
}

}  // namespace vexmoor
