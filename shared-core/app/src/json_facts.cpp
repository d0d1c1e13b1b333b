/*
 * Reads a JSON list of scanned files and answers their source facts as JSON, or the read failure's
 * text, with guarded catching anything thrown.
 */
#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Reply sourceFacts(std::string_view filesJson) {
  return guarded([&] {
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.errorText());
    return answer(vexmoor::toJson(app::sourceFacts(*files)));
  });
}

}  // namespace vexmoor::app::json
