/*
 * Works out the default export folder below the user's home. The environment is read through a
 * passed-in lookup; processEnvironment is the lookup backed by the real process.
 */
#include "vexmoor/native/default_output_folder.hpp"

#include <cstdlib>
#include <filesystem>

namespace vexmoor::native {

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

HostAnswer<std::string> defaultOutputFolder(const EnvironmentLookup& environment) {
  std::optional<std::string> home = environment("HOME");
  // HOME wins, and USERPROFILE is tried only when HOME is unset; HOME=/home/a gives
  // /home/a/Documents/Vexmoor/Exports.
  if (!home) home = environment("USERPROFILE");
  if (!home) {
    return HostAnswer<std::string>::failed("Could not determine the home directory for the default output folder.");
  }
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string folder = *home;
  for (const char* component : {"Documents", "Vexmoor", "Exports"}) {
    folder += separator;
    folder += component;
  }
  return HostAnswer<std::string>::ok(folder);
}

}  // namespace vexmoor::native
