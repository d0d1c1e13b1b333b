/*
 * Parses each language's embedded JSON text table into a sorted key-to-text map the first time any
 * lookup needs it, and keeps both maps for the rest of the process; lookUpText reads them only
 * through tableOf.
 */
#include <map>

#include "text_tables.hpp"
#include "vexmoor/common/json.hpp"

namespace vexmoor::app {
namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

// A flat object of texts; anything else in it is left out.
TextTable readTable(Language language) {
  TextTable table;
  const std::string_view text = embeddedTextTable(language);
  // Parsing is asked not to throw, so malformed text yields a value that is not an object and the
  // table stays empty.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (!json.is_object()) return table;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) table.emplace(key, value.get<std::string>());
  }
  return table;
}

const TextTable& tableOf(Language language) {
  static const TextTable english = readTable(Language::en);
  static const TextTable russian = readTable(Language::ru);
  // Any language other than ru reads the English table.
  return language == Language::ru ? russian : english;
}

}  // namespace

Language languageOf(std::string_view code) { return code == "ru" ? Language::ru : Language::en; }

std::string lookUpText(Language language, std::string_view key) {
  // With language en the English table is searched twice, which gives the same answer.
  for (const Language table : {language, Language::en}) {
    const TextTable& texts = tableOf(table);
    const auto found = texts.find(key);
    if (found != texts.end() && !found->second.empty()) return found->second;
  }
  return std::string(key);
}

}  // namespace vexmoor::app
