/*
 * Orders UTF-8 paths with ICU's root-locale collator, created once on first use and shared by
 * later calls.
 */
#include "path_order.hpp"

#include <memory>
#include <stdexcept>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace vexmoor::cli {
namespace {

const icu::Collator& rootCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> created(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    // Throwing here leaves the static uninitialised, so a later call tries to create the collator
    // again.
    if (U_FAILURE(status) || !created) throw std::runtime_error("ICU root collator unavailable");
    return created;
  }();
  return *collator;
}

}  // namespace

bool pathComesBefore(std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order = rootCollator().compareUTF8(
      icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  // A failed comparison, or one the collator calls equal, falls back to byte order, so distinct
  // paths never compare equal.
  if (U_SUCCESS(status) && order != UCOL_EQUAL) return order == UCOL_LESS;
  // UTF-8 byte order is code point order.
  return a < b;
}

}  // namespace vexmoor::cli
