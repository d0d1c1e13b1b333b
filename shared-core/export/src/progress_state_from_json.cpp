/*
 * Reads a ProgressState back from JSON. Phase, completed, total and message are all required,
 * matching the fields toJson writes.
 */
#include "vexmoor/export/progress_state.hpp"

namespace vexmoor {

template <>
Parsed<ProgressState> fromJson<ProgressState>(const Json& json) {
  ProgressState progress;
  JsonFields fields(json);
  fields.required("phase", progress.phase);
  fields.required("completed", progress.completed);
  fields.required("total", progress.total);
  fields.required("message", progress.message);
  return fields.result(std::move(progress));
}

}  // namespace vexmoor
