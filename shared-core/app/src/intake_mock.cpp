/*
 * Exposes the engine's mock disk to the interface: the date of its first file, its files as a
 * compact JSON list, and the bytes of one entry named by a ScannedFile given as JSON, with thrown
 * exceptions kept inside the reply.
 */
#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {

LocalDateTime mockDiskFirstFileDate() {
  const vexmoor::LocalDateTime date = vexmoor::mockDiskFirstFileDate();
  // Only the fields from year through minute are carried over.
  return {date.year, date.month, date.day, date.hour, date.minute};
}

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
