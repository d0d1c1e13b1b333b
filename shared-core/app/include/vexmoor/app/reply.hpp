#pragma once

#include <cstdint>
#include <span>
#include <string>

// What crosses the application interface: records as JSON text (compact,
// as JavaScript's JSON.stringify writes it), bytes as spans. Nothing here
// throws for bad input: a call that cannot be answered says why.
namespace vexmoor::app {

using ByteSpan = std::span<const std::uint8_t>;

// A JSON answer, or the one-line reason there is none.
struct Reply {
  bool ok = true;
  std::string json;   // when ok
  std::string error;  // when not

  static Reply value(std::string json) { return {true, std::move(json), {}}; }
  static Reply failure(std::string error) { return {false, {}, std::move(error)}; }
};

// The JSON text with 2-space indentation, written the way JavaScript's
// JSON.stringify(JSON.parse(text), null, 2) writes it. Text that is not
// JSON fails.
Reply prettyJson(std::string_view json);

}  // namespace vexmoor::app
