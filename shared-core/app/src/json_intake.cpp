#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

// The typed call's answer, or its failure, as the text forms give it.
template <class T>
Result<std::string> answerOf(const Result<T>& result) {
  if (!result) return result.error();
  return compact(*result);
}

}  // namespace

Result<std::string> describeFolderSource(std::string_view pickedFilesJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto files = json::read<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return files.error();
    return compact(app::describeFolderSource(*files));
  });
}

Result<std::string> describeImageSource(std::string_view pickedFileJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return file.error();
    return compact(app::describeImageSource(*file));
  });
}

std::string describeMockSource() { return compact(app::describeMockSource()); }

Result<std::string> filesToScan(std::string_view pickedFilesJson, bool recursive) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto files = json::read<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return files.error();
    ScanOptions options;
    options.recursive = recursive;
    return compact(app::filesToScan(*files, options));
  });
}

Result<std::string> scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return file.error();
    return answerOf(app::scanFile(*file, content, sha256));
  });
}

Result<std::string> scanImage(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto file = json::read<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return file.error();
    return answerOf(app::scanImage(*file, content, sha256));
  });
}

std::string mockDiskFiles(std::int64_t firstFileTime) { return compact(app::mockDiskFiles(firstFileTime)); }

Result<Bytes> mockEntryBytes(std::string_view scannedFileJson) {
  return guarded<Bytes>([&]() -> Result<Bytes> {
    const auto file = json::read<ScannedFile>("file", scannedFileJson);
    if (!file) return file.error();
    return app::mockEntryBytes(*file);
  });
}

Result<Bytes> imageEntryBytes(ByteSpan imageContent, std::string_view scannedFileJson) {
  return guarded<Bytes>([&]() -> Result<Bytes> {
    const auto file = json::read<ScannedFile>("file", scannedFileJson);
    if (!file) return file.error();
    return app::imageEntryBytes(imageContent, *file);
  });
}

}  // namespace vexmoor::app::json
