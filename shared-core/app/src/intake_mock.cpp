#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {

std::string mockDiskFiles(std::int64_t firstFileTime) {
  Json files = Json::array();
  for (const ScannedFile& file : vexmoor::mockDiskFiles(firstFileTime)) files.push_back(toJson(file));
  return compact(files);
}

BytesReply mockEntryBytes(std::string_view scannedFileJson) {
  return guarded([&] {
    const auto file = readArgument<ScannedFile>("file", scannedFileJson);
    if (!file) return BytesReply{false, {}, file.errorText()};
    return BytesReply{true, vexmoor::mockEntryBytes(*file), {}};
  });
}

}  // namespace vexmoor::app
