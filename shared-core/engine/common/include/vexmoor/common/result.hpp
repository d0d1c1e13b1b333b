#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// The one way the system answers "a value, or why not": a Result<T> holds
// either the value or an Error with a small code and the failure's own text.
// Front ends show the text as it is; the code lets a caller tell kinds apart
// without reading the text.
namespace vexmoor {

enum class ErrorCode : std::uint8_t {
  invalidInput,  // an argument or record that does not read
  notFound,      // a file, node or entry that is not there
  io,            // the file system refused a read or a write
  refused,       // a request the rules do not allow (a path outside its folder, a taken name)
  internal,      // a fault of the program itself
};

struct Error {
  ErrorCode code = ErrorCode::internal;
  std::string text;
};

inline Error makeError(ErrorCode code, std::string text) { return Error{code, std::move(text)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only when !ok().
  const Error& error() const { return std::get<1>(state_); }
  // The failure's text; empty when there is a value.
  std::string errorText() const { return ok() ? std::string() : error().text; }

 private:
  std::variant<T, Error> state_;
};

// A step without a value: success, or the Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }
  std::string errorText() const { return ok() ? std::string() : error_.text; }

 private:
  Error error_;
  bool failed_ = false;
};

}  // namespace vexmoor
