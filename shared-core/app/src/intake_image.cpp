#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/intake/image_source.hpp"

namespace vexmoor::app {

Reply scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    // The image's own record is scanFile's, its digest the front end's.
    const Reply own = scanFile(pickedFileJson, content, sha256);
    if (!own.ok) return own;
    const DigestService digest = sha256.empty() ? DigestService::unavailable : DigestService::available;
    ImageSourceScan scan = scanImageSource(*file, content, digest);
    Json ownRecord = Json::parse(own.json);
    ownRecord["detection"] = toJson(scan.files.front().detection);
    Json files = Json::array();
    files.push_back(std::move(ownRecord));
    for (std::size_t i = 1; i < scan.files.size(); ++i) files.push_back(toJson(scan.files[i]));
    Json reply = Json::object();
    reply["source"] = toJson(scan.source);
    reply["files"] = std::move(files);
    return answer(reply);
  });
}

BytesReply imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson) {
  return guarded([&] {
    const auto file = readArgument<ScannedFile>("file", scannedFileJson);
    if (!file) return BytesReply{false, {}, file.errorText()};
    Result<std::vector<std::uint8_t>> bytes = app::imageEntryBytes(imageContent, *file);
    if (!bytes) return BytesReply{false, {}, bytes.errorText()};
    return BytesReply{true, std::move(*bytes), {}};
  });
}

Result<std::vector<std::uint8_t>> imageEntryBytes(ByteSpan imageContent, const ScannedFile& file) {
  if (!file.imageEntry) return makeError(ErrorCode::invalidInput, "file: not a file read from a disk image");
  auto bytes = vexmoor::imageEntryBytes(imageContent, file);
  if (!bytes) {
    return makeError(ErrorCode::notFound,
                     "The disk image no longer holds " + file.imageEntry->volumePath + " as it was scanned.");
  }
  return std::move(*bytes);
}

}  // namespace vexmoor::app
