#pragma once

#include <string_view>

namespace vexmoor::cli {

// Locale-aware order of UTF-8 paths, as a browser's localeCompare gives it,
// from the system: the root collation at its default strength (ICU on
// Linux, the invariant locale's CompareStringEx on Windows), then code point
// order for paths the collation holds equal. MYDISK/b.T01 comes before
// MYDISK/C.T01.
bool pathComesBefore(std::string_view a, std::string_view b);

}  // namespace vexmoor::cli
