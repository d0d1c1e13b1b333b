#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vexmoor/common/result.hpp"

namespace vexmoor::native {

// Reads one environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

std::optional<std::string> processEnvironment(const std::string& name);

// The home folder (HOME, else USERPROFILE; a variable set to the empty text
// still counts) joined with Documents, Vexmoor and Exports by the platform's
// separator. A home folder that does not exist is a failure. Nothing is
// created.
Result<std::string> defaultOutputFolder(const EnvironmentLookup& environment = processEnvironment);

}  // namespace vexmoor::native
