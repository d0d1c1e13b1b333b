#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {

Json toJson(const PickedFile& file) {
  Json json = Json::object();
  json["name"] = file.name;
  json["size"] = file.size;
  json["lastModified"] = file.lastModified;
  json["relativePath"] = file.relativePath;
  return json;
}

// A lone file picked without a folder may come without a relative path.
template <>
Parsed<PickedFile> fromJson<PickedFile>(const Json& json) {
  PickedFile file;
  JsonFields fields(json);
  fields.required("name", file.name);
  fields.required("size", file.size);
  fields.required("lastModified", file.lastModified);
  std::optional<std::string> relativePath;
  fields.optional("relativePath", relativePath);
  file.relativePath = relativePath.value_or("");
  return fields.result(std::move(file));
}

}  // namespace vexmoor
