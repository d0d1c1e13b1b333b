/*
 * Writes a ProgressState as a JSON object, with its four fields under their own names.
 */
#include "vexmoor/export/progress_state.hpp"

namespace vexmoor {

Json toJson(const ProgressState& progress) {
  Json json = Json::object();
  json["phase"] = progress.phase;
  json["completed"] = progress.completed;
  json["total"] = progress.total;
  json["message"] = progress.message;
  return json;
}

}  // namespace vexmoor
