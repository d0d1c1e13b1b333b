#pragma once

#include <ostream>
#include <string>
#include <vector>
#include <string_view>

#include "vexmoor/app/reply.hpp"

namespace vexmoor::cli {

// Compact JSON text printed with 2-space indentation, as the page's
// JSON.stringify(value, null, 2) would write it.
std::string pretty(std::string_view compactJson);

// Writes {"head": ..., "listName": [items...]} as pretty() would write it,
// one item at a time, so a long listing is never held as one document.
void printListing(std::ostream& out, const char* headName, std::string_view head, const char* listName,
                  const std::vector<std::string>& items);

// A JSON object of named members that are JSON texts already.
std::string jsonObject(std::initializer_list<std::pair<const char*, std::string_view>> members);

}  // namespace vexmoor::cli
