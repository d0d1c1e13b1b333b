#include "json_output.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vexmoor::cli {

std::string pretty(std::string_view compactJson) {
  const app::Reply reply = app::prettyJson(compactJson);
  if (!reply.ok) throw std::runtime_error(reply.error);
  return reply.json;
}

namespace {

// A pretty value placed at a depth: every line after the first indented.
void printIndented(std::ostream& out, const std::string& text, const std::string& indent) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    out << text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) return;
    out << "\n" << indent;
    start = end + 1;
  }
}

std::string quotedName(const char* name) { return nlohmann::json(name).dump(); }

}  // namespace

void printListing(std::ostream& out, const char* headName, std::string_view head, const char* listName,
                  const std::vector<std::string>& items) {
  out << "{\n  " << quotedName(headName) << ": ";
  printIndented(out, pretty(head), "  ");
  out << ",\n  " << quotedName(listName) << ": ";
  if (items.empty()) {
    out << "[]\n}";
    return;
  }
  out << "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out << (i == 0 ? "\n    " : ",\n    ");
    printIndented(out, pretty(items[i]), "    ");
  }
  out << "\n  ]\n}";
}

std::string jsonObject(std::initializer_list<std::pair<const char*, std::string_view>> members) {
  std::string object = "{";
  for (const auto& [name, json] : members) {
    if (object.size() > 1) object += ",";
    object += nlohmann::json(name).dump() + ":";
    object += json;
  }
  return object + "}";
}

}  // namespace vexmoor::cli
