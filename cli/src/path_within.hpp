#pragma once

#include <filesystem>

namespace vexmoor::cli {

// Whether `inner` is `outer` or lies below it, once both are resolved: the
// commands that write never write into the source they read.
bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace vexmoor::cli
