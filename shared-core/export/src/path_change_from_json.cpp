/*
 * Reads a PackagePathChange from a JSON object in which source, intended and written are all
 * required fields.
 */
#include "vexmoor/export/package_paths.hpp"

namespace vexmoor {

template <>
Parsed<PackagePathChange> fromJson<PackagePathChange>(const Json& json) {
  PackagePathChange change;
  JsonFields fields(json);
  fields.required("source", change.source);
  fields.required("intended", change.intended);
  fields.required("written", change.written);
  return fields.result(std::move(change));
}

}  // namespace vexmoor
