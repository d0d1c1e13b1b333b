#pragma once

#include <cstddef>
#include <string>

#include "vexmoor/common/record_fields.hpp"

namespace vexmoor {

// One progress report of a long step: what it is doing and how far it got.
struct ProgressState {
  std::string phase;  // "file-backup", "export", ...
  std::size_t completed = 0;
  std::size_t total = 0;
  std::string message;
};

template <class V, FieldsOf<ProgressState> R>
void fields(V& v, R& r) {
  v.field("phase", r.phase);
  v.field("completed", r.completed);
  v.field("total", r.total);
  v.field("message", r.message);
}

}  // namespace vexmoor
