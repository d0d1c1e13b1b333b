#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "vexmoor/app/json.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"

// How the interface's text forms give their JSON answers (they read their
// arguments with json::read).
namespace vexmoor::app {

// The compact JSON text of an answer.
inline std::string compact(const Json& json) { return jsonText(json, 0); }

// A failure to read an argument, with the reason's own text.
inline Error readFailure(std::string text) { return makeError(ErrorCode::invalidInput, std::move(text)); }

// The value an argument names, or a read failure with `failure`: each
// argument words its own.
template <NamedEnum E>
Result<E> namedValue(std::string_view name, std::string failure) {
  if (const std::optional<E> value = enumFromName<E>(name)) return *value;
  return readFailure(std::move(failure));
}

// Runs an interface function so that nothing it throws (an allocation that
// fails, a fault of the engine) leaves the interface: the answer says so
// instead.
template <class T, class Function>
Result<T> guarded(Function&& function) {
  try {
    return function();
  } catch (const std::exception& error) {
    return makeError(ErrorCode::internal, std::string("internal error: ") + error.what());
  } catch (...) {
    return makeError(ErrorCode::internal, "internal error");
  }
}

}  // namespace vexmoor::app
