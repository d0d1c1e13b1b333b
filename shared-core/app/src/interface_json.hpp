#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "vexmoor/app/json.hpp"
#include "vexmoor/app/reply.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"

// How the interface's functions give their JSON answers (they read their
// arguments with json::read).
namespace vexmoor::app {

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
