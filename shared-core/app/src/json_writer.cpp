#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {
namespace {

// A pretty value placed at a depth: every line after the first indented.
void writeIndented(std::ostream& out, const std::string& text, std::string_view indent) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
      return;
    }
    out.write(text.data() + start, static_cast<std::streamsize>(end + 1 - start));
    out << indent;
    start = end + 1;
  }
}

}  // namespace

void PrettyObjectWriter::name(std::string_view name) {
  out_ << (firstMember_ ? "{\n  " : ",\n  ") << jsonText(Json(name), 0) << ": ";
  firstMember_ = false;
}

void PrettyObjectWriter::memberText(std::string_view name, const std::string& prettyValue) {
  this->name(name);
  writeIndented(out_, prettyValue, "  ");
}

void PrettyObjectWriter::beginList(std::string_view name) {
  this->name(name);
  out_ << "[";
  firstItem_ = true;
}

void PrettyObjectWriter::itemText(const std::string& prettyValue) {
  out_ << (firstItem_ ? "\n    " : ",\n    ");
  firstItem_ = false;
  writeIndented(out_, prettyValue, "    ");
}

void PrettyObjectWriter::endList() { out_ << (firstItem_ ? "]" : "\n  ]"); }

void PrettyObjectWriter::end() { out_ << (firstMember_ ? "{}" : "\n}"); }

}  // namespace vexmoor::app::json
