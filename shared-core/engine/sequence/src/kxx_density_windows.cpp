/*
 * Slides a 512-byte window across the file in 256-byte steps and counts byte classes in each
 * window. It turns the counts into a capped score and returns up to 100 windows, best first.
 */
#include <algorithm>

#include "vexmoor/sequence/kxx_analysis.hpp"

namespace vexmoor {

namespace {

constexpr std::size_t kWindowSize = 512;
constexpr std::size_t kWindowStep = 256;
constexpr std::size_t kMaxWindows = 100;

EventDensityWindow measureWindow(ByteView file, std::size_t start) {
  EventDensityWindow window;
  window.start = start;
  // The last window may be shorter: for a 700-byte file the window at 256 has length 444 and ends
  // at 699. Length is at least 1 because the loop only starts windows below the file size, so the
  // division below never sees zero.
  window.length = std::min(start + kWindowSize, file.size()) - start;
  window.end = start + window.length - 1;
  std::size_t highBitCount = 0;
  for (std::size_t i = start; i <= window.end; ++i) {
    const std::uint8_t b = file[i];
    if (b == 0xF0 && i < window.end && file[i + 1] <= 0x10) ++window.f0Count;
    if (b == 0xF2) ++window.f2Count;
    if (b >= 0xD0 && b <= 0xDF) ++window.notePrefixCount;
    if (b >= 0x80 && b <= 0xBF) ++window.deltaLikeCount;
    if (b >= 0x80) ++highBitCount;
  }
  const auto n = static_cast<double>(window.length);
  window.highBitRatio = static_cast<double>(highBitCount) / n;
  // The F0 and F2 counts enter unscaled by window length, while the other terms are ratios, so a
  // few markers outweigh dense note prefixes; the cap on the next line keeps the result at or
  // below 0.94.
  const double raw = 0.12 * static_cast<double>(window.f0Count) + 0.10 * static_cast<double>(window.f2Count) +
                     1.7 * static_cast<double>(window.notePrefixCount) / n +
                     1.2 * static_cast<double>(window.deltaLikeCount) / n + 0.2 * window.highBitRatio;
  window.score = std::min(0.94, raw);
  return window;
}

}  // namespace

std::vector<EventDensityWindow> findEventDensityWindows(ByteView file) {
  std::vector<EventDensityWindow> windows;
  for (std::size_t start = 0; start < file.size(); start += kWindowStep) {
    windows.push_back(measureWindow(file, start));
    if (start + kWindowSize >= file.size()) break;  // this window reaches the end
  }
  // Windows are built in start order, so a stable sort on score alone breaks
  // ties by start.
  std::stable_sort(windows.begin(), windows.end(),
                   [](const EventDensityWindow& a, const EventDensityWindow& b) { return a.score > b.score; });
  if (windows.size() > kMaxWindows) windows.resize(kMaxWindows);
  return windows;
}

}  // namespace vexmoor
