#pragma once

// check_syx.py from C++: the independent mido reader on a voice bank.

#include "checker_process.hpp"

namespace vexmoor::testing {

using SyxCheck = CheckerAnswer;

inline SyxCheck checkSyxFile(const std::filesystem::path& file) { return runChecker("check_syx.py", file); }

inline SyxCheck checkSyxBytes(ByteView bytes) { return runCheckerOnBytes("check_syx.py", bytes, ".syx"); }

}  // namespace vexmoor::testing
