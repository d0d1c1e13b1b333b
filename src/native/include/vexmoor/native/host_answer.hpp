#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vexmoor::native {

// What a host command answers: a value, or the one plain text of its failure.
template <typename T>
struct HostAnswer {
  std::optional<T> value;
  std::string error;

  static HostAnswer ok(T answered) { return HostAnswer{std::move(answered), {}}; }
  static HostAnswer failed(std::string text) { return HostAnswer{std::nullopt, std::move(text)}; }
  explicit operator bool() const { return value.has_value(); }
};

// A command without a result: nothing on success, else its failure text.
using HostFailure = std::optional<std::string>;

}  // namespace vexmoor::native
