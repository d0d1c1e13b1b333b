/*
 * JSON entry points for building a disk image. imageRefusal, makeImage and imageFileName each read
 * an ImageRequest and run inside guarded, so read failures and thrown exceptions come back as
 * errors. makeImage also splits one joined byte buffer into the request's file contents.
 */
#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Result<std::string> imageRefusal(std::string_view requestJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto request = read<ImageRequest>("request", requestJson);
    if (!request) return request.error();
    if (auto refusal = app::imageRefusal(*request)) return std::move(*refusal);
    // When there is no refusal, the answer is the JSON text null.
    return std::string("null");
  });
}

Result<MadeImage> makeImage(std::string_view requestJson, ByteSpan joinedContents) {
  return guarded<MadeImage>([&]() -> Result<MadeImage> {
    const auto request = read<ImageRequest>("request", requestJson);
    if (!request) return request.error();
    std::vector<ByteSpan> contents;
    std::size_t at = 0;
    for (const ImageFileRequest& file : request->files) {
      // at never exceeds the buffer's size, so this subtraction cannot wrap.
      if (file.size > joinedContents.size() - at) break;
      contents.push_back(joinedContents.subspan(at, file.size));
      at += file.size;
    }
    // Both a short buffer and leftover bytes fail. For files of sizes 3 and 5, a 7-byte buffer
    // stops after one file because 5 is more than the 4 bytes left. A 9-byte buffer ends with at
    // at 8, leaving one byte unused.
    if (contents.size() != request->files.size() || at != joinedContents.size()) {
      return makeError(ErrorCode::invalidInput, "the contents are " + std::to_string(joinedContents.size()) +
                                                    " bytes, not the sizes of the request's files one after another");
    }
    return app::makeImage(*request, contents);
  });
}

Result<std::string> imageFileName(std::string_view requestJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto request = read<ImageRequest>("request", requestJson);
    if (!request) return request.error();
    return compact(app::imageFileName(*request));
  });
}

}  // namespace vexmoor::app::json
