/*
 * Resolves both paths to absolute, weakly canonical form and compares them part by part: inner is
 * within outer when each non-empty part of outer matches inner's part at that place.
 */
#include "path_within.hpp"

#include <system_error>

namespace vexmoor::cli {

bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path a = fs::weakly_canonical(fs::absolute(inner), error);
  const fs::path b = fs::weakly_canonical(fs::absolute(outer), error);
  auto ia = a.begin();
  for (auto ib = b.begin(); ib != b.end(); ++ib, ++ia) {
    if (ib->empty()) continue;  // a trailing separator
    if (ia == a.end() || *ia != *ib) return false;
  }
  return true;
}

}  // namespace vexmoor::cli
