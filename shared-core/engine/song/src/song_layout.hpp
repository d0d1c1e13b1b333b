#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "vexmoor/common/bytes.hpp"

// Where things are in a song block, relative to its first byte, and the small
// codes its header uses. Internal to the song decoder.
namespace vexmoor::song {

inline constexpr char kMagic[] = "COM-KSEQSY1_SEQ ";
inline constexpr std::size_t kMagicLength = 16;
inline constexpr std::size_t kTempoOffset = 0x1C;
inline constexpr std::size_t kNameOffset = 0x22;
inline constexpr std::size_t kNameLength = 8;
inline constexpr std::size_t kTrackBitsOffset = 0x2A;  // tracks 1-8, then 9-16
inline constexpr std::size_t kChannelOffset = 0x2C;
inline constexpr std::size_t kTrackCount = 16;
inline constexpr std::size_t kTimeSignatureOffset = 0x3C;
inline constexpr std::size_t kBarCount = 999;
inline constexpr std::size_t kPatternAreaLengthOffset = 0x423;
inline constexpr std::size_t kPatternTableOffset = 0x426;
inline constexpr std::size_t kPatternCount = 99;
inline constexpr std::size_t kPatternEntrySize = 9;
inline constexpr std::size_t kChainOffset = 0x7A1;
inline constexpr std::size_t kTrackDataOffset = 0xC00;
inline constexpr int kPatternTrack = 16;

// Framing bytes of the track data.
inline constexpr std::uint8_t kFrameStart = 0xF0;
inline constexpr std::uint8_t kEndOfData = 0xF1;
inline constexpr std::uint8_t kFrameEnd = 0xF2;
inline constexpr std::uint8_t kPatternFrame = 0x0F;  // the byte after F0

// Bar lengths: a whole note is 384 ticks at 96 per quarter.
inline constexpr std::int64_t kWholeNoteTicks = 384;

struct TimeSignatureCode {
  int numerator = 4;
  int denominator = 4;
  std::int64_t barTicks() const { return numerator * kWholeNoteTicks / denominator; }
};

// Bits 7-3 hold the numerator less one, bits 2-0 the denominator: 1 is /16,
// 2 is /8, 4 is /4, 6 is /2; the other three have no meaning.
inline std::optional<TimeSignatureCode> timeSignatureOf(std::uint8_t code) {
  const int numerator = (code >> 3) + 1;
  switch (code & 0x07) {
    case 1:
      return TimeSignatureCode{numerator, 16};
    case 2:
      return TimeSignatureCode{numerator, 8};
    case 4:
      return TimeSignatureCode{numerator, 4};
    case 6:
      return TimeSignatureCode{numerator, 2};
    default:
      return std::nullopt;
  }
}

// 1/4, 2/4, 3/4 and 4/4 are the codes real songs have shown.
inline bool timeSignatureConfirmed(std::uint8_t code) {
  return code == 0x04 || code == 0x0C || code == 0x14 || code == 0x1C;
}

// The 3-byte pointer form: b0 holds bits 9 and up, b1 only bit 8, b2 bits 0-7.
struct PatternPointer {
  std::size_t value = 0;
  bool wellFormed = true;  // b1 is 0 or 1
};

inline PatternPointer patternPointerAt(ByteView block, std::size_t offset) {
  const std::uint8_t b0 = block[offset];
  const std::uint8_t b1 = block[offset + 1];
  const std::uint8_t b2 = block[offset + 2];
  return {static_cast<std::size_t>(b0) * 512 + static_cast<std::size_t>(b1) * 256 + b2, b1 <= 1};
}

}  // namespace vexmoor::song
