#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/record_fields.hpp"

namespace vexmoor {

// What a long step is doing. The package writers report fileBackup and
// exporting; the window sets the others around its own steps.
enum class ProgressPhase : std::uint8_t { idle, scan, backup, fileBackup, exporting, report, complete, failed };
inline constexpr std::string_view kProgressPhaseNames[] = {"idle",   "scan",     "backup",   "file-backup",
                                                           "export", "report",   "complete", "failed"};
constexpr std::span<const std::string_view> enumNames(ProgressPhase) { return kProgressPhaseNames; }

// One progress report of a long step: what it is doing and how far it got.
struct ProgressState {
  ProgressPhase phase = ProgressPhase::idle;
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
