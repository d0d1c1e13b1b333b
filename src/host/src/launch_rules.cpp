/*
 * Small text rules for launching: slash conversion for Windows paths, exit-code wording, and
 * case-sensitive scheme checks on links.
 */
#include "vexmoor/host/launch_rules.hpp"

#include <cstdio>

namespace vexmoor::host {

std::string toWindowsPath(std::string_view path) {
  std::string converted(path);
  for (char& c : converted) {
    if (c == '/') c = '\\';
  }
  return converted;
}

std::string exitStatusText(std::uint32_t code) {
  // Codes with the top bit clear print in decimal, like exit code: 3; others print in hex, like
  // exit code: 0x80000001.
  if ((code & 0x80000000u) == 0) return "exit code: " + std::to_string(code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", code);
  return std::string("exit code: ") + hex;
}

bool isWebUrl(std::string_view url) {
  return url.substr(0, 8) == "https://" || url.substr(0, 7) == "http://";
}

bool isSystemLink(std::string_view url) {
  return isWebUrl(url) || url.substr(0, 4) == "tel:" || url.substr(0, 7) == "mailto:";
}

}  // namespace vexmoor::host
