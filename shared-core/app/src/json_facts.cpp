#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Result<std::string> sourceFacts(std::string_view filesJson) {
  return guarded<std::string>([&]() -> Result<std::string> {
    const auto files = json::read<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return files.error();
    return compact(app::sourceFacts(*files));
  });
}

}  // namespace vexmoor::app::json
