/*
 * Builds indented JSON object text, two spaces for members and four for list items, in text_, and
 * writes it to out_ whenever flush runs.
 */
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

void PrettyObjectWriter::name(std::string_view name) {
  text_ += firstMember_ ? "{\n  " : ",\n  ";
  appendJsonString(text_, name);
  text_ += ": ";
  firstMember_ = false;
}

void PrettyObjectWriter::beginList(std::string_view name) {
  this->name(name);
  text_ += "[";
  firstItem_ = true;
  flush();
}

void PrettyObjectWriter::startItem() {
  text_ += firstItem_ ? "\n    " : ",\n    ";
  firstItem_ = false;
}

void PrettyObjectWriter::endList() {
  // firstItem_ is still true only if no startItem ran since beginList, so an empty list closes as
  // "[]" on its name's line.
  text_ += firstItem_ ? "]" : "\n  ]";
  flush();
}

void PrettyObjectWriter::end() {
  text_ += firstMember_ ? "{}" : "\n}";
  flush();
}

void PrettyObjectWriter::flush() {
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

}  // namespace vexmoor::app::json
