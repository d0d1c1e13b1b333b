#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

// A failed answer of the typed call, as the text forms give it.
template <class T>
Reply answerOf(const Result<T>& result) {
  if (!result) return Reply::failure(result.error().text);
  return answer(vexmoor::toJson(*result));
}

}  // namespace

Reply describeFolderSource(std::string_view pickedFilesJson) {
  return guarded([&] {
    const auto files = readArgument<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.error());
    return answer(vexmoor::toJson(app::describeFolderSource(*files)));
  });
}

Reply describeImageSource(std::string_view pickedFileJson) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.error());
    return answer(vexmoor::toJson(app::describeImageSource(*file)));
  });
}

std::string describeMockSource() { return compact(app::describeMockSource()); }

Reply filesToScan(std::string_view pickedFilesJson, bool recursive) {
  return guarded([&] {
    const auto files = readArgument<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.error());
    ScanOptions options;
    options.recursive = recursive;
    return answer(Json(app::filesToScan(*files, options)));
  });
}

Reply scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.error());
    return answerOf(app::scanFile(*file, content, sha256));
  });
}

Reply scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.error());
    const Result<ImageSourceScan> scan = app::scanImage(*file, content, sha256);
    if (!scan) return Reply::failure(scan.error().text);
    Json files = Json::array();
    for (const ScannedFile& scanned : scan->files) files.push_back(vexmoor::toJson(scanned));
    Json reply = jsonObject(2);
    reply["source"] = vexmoor::toJson(scan->source);
    reply["files"] = std::move(files);
    return answer(reply);
  });
}

std::string mockDiskFiles(std::int64_t firstFileTime) {
  Json files = Json::array();
  for (const ScannedFile& file : app::mockDiskFiles(firstFileTime)) files.push_back(vexmoor::toJson(file));
  return app::compact(files);
}

Result<Bytes> mockEntryBytes(std::string_view scannedFileJson) {
  return guardedResult<Bytes>([&]() -> Result<Bytes> {
    const auto file = readArgument<ScannedFile>("file", scannedFileJson);
    if (!file) return makeError(ErrorCode::invalidInput, file.error());
    return app::mockEntryBytes(*file);
  });
}

Result<Bytes> imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson) {
  return guardedResult<Bytes>([&]() -> Result<Bytes> {
    const auto file = readArgument<ScannedFile>("file", scannedFileJson);
    if (!file) return makeError(ErrorCode::invalidInput, file.error());
    return app::imageEntryBytes(imageContent, *file);
  });
}

}  // namespace vexmoor::app::json
