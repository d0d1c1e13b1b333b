#include "path_order.hpp"

#include <windows.h>

#include "vexmoor/native/utf16_text.hpp"

namespace vexmoor::cli {

bool pathComesBefore(std::string_view a, std::string_view b) {
  const std::wstring wideA = native::utf16Of(a);
  const std::wstring wideB = native::utf16Of(b);
  // The invariant locale, as ICU's root; SORT_STRINGSORT keeps "-" and "'"
  // as symbols instead of ignoring them as the default word sort does.
  const int order = CompareStringEx(LOCALE_NAME_INVARIANT, SORT_STRINGSORT, wideA.data(), static_cast<int>(wideA.size()),
                                    wideB.data(), static_cast<int>(wideB.size()), nullptr, nullptr, 0);
  if (order != 0 && order != CSTR_EQUAL) return order == CSTR_LESS_THAN;
  // UTF-8 byte order is code point order.
  return a < b;
}

}  // namespace vexmoor::cli
