/*
 * Describes folder, image and mock sources for the front end. Each call reads its picked-file JSON
 * argument and answers a read failure with that failure's text; otherwise it answers the engine's
 * description as JSON. guarded keeps thrown exceptions inside the reply.
 */
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::app {

Reply describeFolderSource(std::string_view pickedFilesJson) {
  return guarded([&] {
    const auto files = readArgument<std::vector<PickedFile>>("pickedFiles", pickedFilesJson);
    if (!files) return Reply::failure(files.errorText());
    return answer(toJson(vexmoor::describeFolderSource(*files)));
  });
}

Reply describeImageSource(std::string_view pickedFileJson) {
  return guarded([&] {
    const auto file = readArgument<PickedFile>("pickedFile", pickedFileJson);
    if (!file) return Reply::failure(file.errorText());
    return answer(toJson(vexmoor::describeImageSource(*file)));
  });
}

std::string describeMockSource() { return compact(toJson(vexmoor::describeMockSource())); }

}  // namespace vexmoor::app
