#include <algorithm>
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/common/sha256.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {
namespace {

bool isDigestText(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

Reply filesToScan(std::string_view pickedFilesJson, bool recursive) {
  return guarded([&] {
    const auto files = readArgument<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.errorText());
    ScanOptions options;
    options.recursive = recursive;
    Json indices = Json::array();
    for (const std::size_t index : vexmoor::filesToScan(*files, options)) indices.push_back(index);
    return answer(indices);
  });
}

// The front end's digest is taken as given: hashing again here would undo
// the point of its digest service.
Reply scanFile(std::string_view pickedFileJson, ByteSpan content, std::string_view sha256) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    if (!sha256.empty() && !isDigestText(sha256)) {
      return Reply::failure("sha256: expected 64 lower-case hexadecimal digits or nothing");
    }
    ScannedFile scanned = readScannedFile(*file, content, DigestService::unavailable);
    if (!sha256.empty()) scanned.sha256 = std::string(sha256);
    return answer(toJson(scanned));
  });
}

std::string sha256Hex(ByteSpan content) { return vexmoor::sha256Hex(content); }

}  // namespace vexmoor::app
