/*
 * Text-form entry points for intake: each reads its JSON argument with json::read, answers a read
 * failure with its text, and hands the typed value to the app:: function of the same name. Calls
 * returning a Result go through answerOf, so the engine's failures reach the front end as failures
 * just as bad arguments do. The byte-returning calls keep Result<Bytes> instead of a Reply. Every
 * call except describeMockSource and mockDiskFiles runs inside a guard that turns thrown
 * exceptions into failures.
 */
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

// The typed call's answer, or its failure, as the text forms give it.
template <class T>
Reply answerOf(const Result<T>& result) {
  if (!result) return Reply::failure(result.errorText());
  return answer(vexmoor::toJson(*result));
}

}  // namespace

Reply describeFolderSource(std::string_view pickedFilesJson) {
  return guarded([&] {
    const auto files = json::read<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.errorText());
    return answer(vexmoor::toJson(app::describeFolderSource(*files)));
  });
}

Reply describeImageSource(std::string_view pickedFileJson) {
  return guarded([&] {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    return answer(vexmoor::toJson(app::describeImageSource(*file)));
  });
}

std::string describeMockSource() { return compact(app::describeMockSource()); }

// recursive is the only option set here; every other option keeps the ScanOptions default.
Reply filesToScan(std::string_view pickedFilesJson, bool recursive) {
  return guarded([&] {
    const auto files = json::read<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.errorText());
    ScanOptions options;
    options.recursive = recursive;
    return answer(Json(app::filesToScan(*files, options)));
  });
}

// The content and the digest pass through untouched, because checking the digest text is
// app::scanFile's job.
Reply scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    return answerOf(app::scanFile(*file, content, sha256));
  });
}

Reply scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    return answerOf(app::scanImage(*file, content, sha256));
  });
}

std::string mockDiskFiles(std::int64_t firstFileTime) { return compact(app::mockDiskFiles(firstFileTime)); }

Result<Bytes> mockEntryBytes(std::string_view scannedFileJson) {
  return guardedResult<Bytes>([&]() -> Result<Bytes> {
    const auto file = json::read<ScannedFile>("file", scannedFileJson);
    if (!file) return file.error();
    return app::mockEntryBytes(*file);
  });
}

// imageContent is the whole image, and the file JSON says which entry to read from it.
Result<Bytes> imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson) {
  return guardedResult<Bytes>([&]() -> Result<Bytes> {
    const auto file = json::read<ScannedFile>("file", scannedFileJson);
    if (!file) return file.error();
    return app::imageEntryBytes(imageContent, *file);
  });
}

}  // namespace vexmoor::app::json
