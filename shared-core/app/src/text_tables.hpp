#pragma once

#include <string>
#include <string_view>

#include "vexmoor/app/language.hpp"

// The interface's text tables, embedded at build time from texts/*.json.
namespace vexmoor::app {

// The table's JSON text, as the build embedded it.
std::string_view embeddedTextTable(Language language);

// The text of a key: the language's own, else the English one when the
// language has none or an empty one, else the key itself.
std::string lookUpText(Language language, std::string_view key);

}  // namespace vexmoor::app
