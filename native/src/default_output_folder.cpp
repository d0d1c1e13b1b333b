#include "vexmoor/native/default_output_folder.hpp"

#include <filesystem>

#include "file_primitives.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::native {

std::optional<std::string> processEnvironment(const std::string& name) { return system::environmentVariable(name); }

Result<std::string> defaultOutputFolder(const EnvironmentLookup& environment) {
  std::optional<std::string> home = environment("HOME");
  if (!home) home = environment("USERPROFILE");
  if (!home) {
    return makeError(ErrorCode::notFound, "Could not determine the home directory for the default output folder.");
  }
  // A home that is not there would make the first package create a whole
  // folder tree from nothing, somewhere the user never chose.
  std::error_code error;
  if (!std::filesystem::is_directory(utf8Path(*home), error)) {
    return makeError(ErrorCode::notFound, "The home folder " + *home + " does not exist.");
  }
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string folder = *home;
  for (const char* component : {"Documents", "Vexmoor", "Exports"}) {
    folder += separator;
    folder += component;
  }
  return folder;
}

}  // namespace vexmoor::native
