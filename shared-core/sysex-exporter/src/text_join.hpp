#pragma once

#include <string>
#include <vector>

namespace vexmoor {

// The texts with the separator between them.
inline std::string joinTexts(const std::vector<std::string>& texts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) text += (i == 0 ? "" : separator) + texts[i];
  return text;
}

// Skipped voice modes as the texts print them: "0,2,missing", or "none".
inline std::string skippedModesText(const std::vector<std::string>& modes) {
  return modes.empty() ? "none" : joinTexts(modes, ",");
}

}  // namespace vexmoor
