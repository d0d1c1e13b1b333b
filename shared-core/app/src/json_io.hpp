#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_text.hpp"

// Reading the JSON a front end hands in, field by field: the first field
// that does not read is remembered with its name, later reads answer
// defaults, and nothing throws.
namespace vexmoor::app {

inline std::string compactJson(const Json& json) { return jsonText(json, 0); }

// The JSON of a text, or none with `error` set.
std::optional<Json> parseJson(std::string_view text, const std::string& what, std::string& error);

class JsonReader {
 public:
  // An object given as text; `what` names it in errors ("request").
  JsonReader(std::string_view text, std::string what);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  std::string text(const char* key);
  std::optional<std::string> optionalText(const char* key);
  std::vector<std::string> texts(const char* key);
  std::int64_t integer(const char* key);
  bool boolean(const char* key);
  std::vector<std::size_t> optionalIndices(const char* key);

  // A record read with its fromJson; absent or null gives none.
  template <typename T>
  std::optional<T> optionalRecord(const char* key);
  template <typename T>
  std::vector<T> records(const char* key);

 private:
  const Json* field(const char* key, bool required);
  void fail(const char* key, const std::string& why);

  std::string what_;
  Json object_;
  std::string error_;
};

}  // namespace vexmoor::app
