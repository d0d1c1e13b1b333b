/*
 * Gathers everything written through it into strings of at most 1 MiB, filled in order, and
 * printTo writes them back out in that same order. Single characters that reach overflow take the
 * same xsputn path as longer runs.
 */
#include "held_text.hpp"

#include <algorithm>

namespace vexmoor::cli {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

void HeldText::printTo(std::ostream& out) const {
  for (const std::string& block : blocks_) out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::streamsize HeldText::xsputn(const char* text, std::streamsize count) {
  for (auto left = static_cast<std::size_t>(count); left > 0;) {
    // A new block starts only when the last one is full, and it is reserved at full size so later
    // appends never move what it already holds.
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) blocks_.emplace_back().reserve(kBlockSize);
    std::string& block = blocks_.back();
    const std::size_t taken = std::min(left, kBlockSize - block.size());
    block.append(text, taken);
    text += taken;
    left -= taken;
  }
  return count;
}

HeldText::int_type HeldText::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

}  // namespace vexmoor::cli
