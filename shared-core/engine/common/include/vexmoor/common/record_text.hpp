#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/common/record_fields.hpp"

// A record's JSON text written straight from its field list, exactly as
// jsonText(toJson(record), indent) writes it but without building the JSON
// tree first: a scan's records are large (thousands of container blocks)
// and the tree cost more than the text. Values this writer does not know
// go through the tree as before.
namespace vexmoor::json_write {

template <class T>
inline constexpr bool kIsKeyedList = false;
template <class T>
inline constexpr bool kIsKeyedList<std::vector<std::pair<std::string, T>>> = true;

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

class TextWriter {
 public:
  // Appends to `out`, the value standing `depth` levels deep.
  TextWriter(std::string& out, int indent, int depth) : out_(out), indent_(indent), depth_(depth) {}

  template <class T>
  void value(const T& member) {
    if constexpr (IsVariant<T>::value) {
      std::visit([&](const auto& shape) { value(shape); }, member);
    } else if constexpr (NamedEnum<T>) {
      appendJsonString(out_, nameOf(member));
    } else if constexpr (HasFields<T>) {
      record(member);
    } else if constexpr (kIsKeyedList<T>) {
      keyedList(member);
    } else if constexpr (kIsList<T>) {
      list(member);
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
      appendJsonString(out_, member);
    } else if constexpr (std::same_as<T, bool>) {
      out_ += member ? "true" : "false";
    } else if constexpr (std::same_as<T, double>) {
      out_ += std::isfinite(member) ? jsNumberText(member) : "null";
    } else if constexpr (std::integral<T> && !std::same_as<T, char>) {
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof digits, member);
      out_.append(digits, written.ptr);
    } else {
      appendJsonText(out_, json_write::value(member), indent_, depth_);
    }
  }

  // The field visitor: the same choices as Writer.
  template <class T>
  void field(std::string_view key, const T& member) {
    name(key);
    value(member);
  }
  template <class T>
  void field(std::string_view key, const std::optional<T>& member) {
    if (member) field(key, *member);
  }
  template <class T>
  void omitEmpty(std::string_view key, const std::vector<T>& member) {
    if (!member.empty()) field(key, member);
  }
  template <class T>
  void orDefault(std::string_view key, const T& member) {
    field(key, member);
  }
  template <class T>
  void nullable(std::string_view key, const std::optional<T>& member) {
    if (member) return field(key, *member);
    name(key);
    out_ += "null";
  }
  void constant(std::string_view key, std::string_view text) { field(key, text); }
  template <class T>
  void inlined(const T& member) {
    fields(*this, member);
  }

 private:
  void newline() {
    if (indent_ <= 0) return;
    out_.push_back('\n');
    out_.append(static_cast<std::size_t>(indent_ * depth_), ' ');
  }

  // Before each member or item: the comma after the one before, then its line.
  void next() {
    if (!first_) out_.push_back(',');
    first_ = false;
    newline();
  }

  void name(std::string_view key) {
    next();
    appendJsonString(out_, key);
    out_ += indent_ > 0 ? ": " : ":";
  }

  // `open` and `close` around what `body` writes one level deeper; nothing
  // written gives the empty pair.
  template <class Body>
  void nested(char open, char close, Body body) {
    const std::size_t start = out_.size();
    const bool outerFirst = first_;
    out_.push_back(open);
    first_ = true;
    ++depth_;
    body();
    --depth_;
    if (first_) {
      out_.resize(start);
      out_.push_back(open);
    } else {
      newline();
    }
    out_.push_back(close);
    first_ = outerFirst;
  }

  template <class T>
  void record(const T& member) {
    nested('{', '}', [&] { fields(*this, member); });
  }

  template <class T>
  void keyedList(const std::vector<std::pair<std::string, T>>& pairs) {
    nested('{', '}', [&] {
      for (const auto& [key, item] : pairs) field(key, item);
    });
  }

  template <class T>
  void list(const std::vector<T>& items) {
    nested('[', ']', [&] {
      for (const auto& item : items) {
        next();
        value(static_cast<const T&>(item));
      }
    });
  }

  std::string& out_;
  int indent_;
  int depth_;
  bool first_ = true;
};

// The value's text appended to `out` at `depth`, as appendJsonText(out,
// value(member), indent, depth) appends it.
template <class T>
void appendText(std::string& out, const T& member, int indent, int depth = 0) {
  TextWriter(out, indent, depth).value(member);
}

template <class T>
std::string text(const T& member, int indent) {
  std::string out;
  appendText(out, member, indent);
  return out;
}

}  // namespace vexmoor::json_write
