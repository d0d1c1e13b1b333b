#pragma once

#include <cstddef>
#include <string>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"

namespace vexmoor {

// One progress report of a long step: what it is doing and how far it got.
struct ProgressState {
  std::string phase;  // "file-backup", "export", ...
  std::size_t completed = 0;
  std::size_t total = 0;
  std::string message;
};

Json toJson(const ProgressState& progress);
template <>
Parsed<ProgressState> fromJson<ProgressState>(const Json& json);

}  // namespace vexmoor
