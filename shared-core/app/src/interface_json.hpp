#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "vexmoor/app/reply.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"

// How the interface's functions take their JSON arguments and give their
// answers.
namespace vexmoor::app {

// An argument read from JSON text into a record, a list of records or a
// plain value; the error names the argument, as in
// "files[3].detection.confidence: expected a string".
template <class T>
Result<T> readArgument(std::string_view name, std::string_view text) {
  Json json;
  if (auto error = readJsonText(text, json)) return error->within(name).asError();
  T value{};
  if (auto error = json_read::readValue(json, value)) return error->within(name).asError();
  return value;
}

// The compact JSON text of an answer.
inline std::string compact(const Json& json) { return jsonText(json, 0); }

inline Reply answer(const Json& json) { return Reply::value(compact(json)); }

// Runs an interface function so that nothing it throws (an allocation that
// fails, a fault of the engine) leaves the interface: the answer (a Reply or
// any answer with `ok` and `error`) says so instead.
template <class Function>
auto guarded(Function&& function) -> decltype(function()) {
  using Answer = decltype(function());
  Answer failed{};
  failed.ok = false;
  try {
    return function();
  } catch (const std::exception& error) {
    failed.error = std::string("internal error: ") + error.what();
  } catch (...) {
    failed.error = "internal error";
  }
  return failed;
}

// The same for a call answering a Result.
template <class T, class Function>
Result<T> guardedResult(Function&& function) {
  try {
    return function();
  } catch (const std::exception& error) {
    return makeError(ErrorCode::internal, std::string("internal error: ") + error.what());
  } catch (...) {
    return makeError(ErrorCode::internal, "internal error");
  }
}

}  // namespace vexmoor::app
