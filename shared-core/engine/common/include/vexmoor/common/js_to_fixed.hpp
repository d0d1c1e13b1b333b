#pragma once

#include <string>

namespace vexmoor {

// A number as JavaScript's Number.prototype.toFixed(digits) prints it: the
// double's exact decimal value rounded to `digits` decimals, an exact tie
// rounding away from zero (printf's %.*f rounds ties to even instead).
// Magnitudes of 1e21 or more print as jsNumberText does; digits is 0..100.
std::string jsToFixed(double value, int digits);

}  // namespace vexmoor
