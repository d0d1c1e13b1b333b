/*
 * Parses KSEQ track data byte by byte into track starts, track ends, deltas, notes and unsupported
 * bytes. A running tick and the current track and channel are kept as it goes. A track's channel
 * comes from the channel map read at a fixed file offset. Parsing stops at F1, at a truncated
 * multi-byte event, or at a zero byte inside the trailing zero padding.
 */
#include "kseq_track_data.hpp"

#include <algorithm>

namespace vexmoor::kseq {

namespace {

int channelFor(int track, const ChannelMap& channelMap) {
  // Tracks 1 to 16 take their channel from the map; a higher track number is used as its own
  // 1-based channel, then clamped to 0..15, so track 20 gives channel 15.
  const int oneBased = track <= 16 ? channelMap[static_cast<std::size_t>(track - 1)] : track;
  return std::clamp(oneBased - 1, 0, 15);
}

// Position of the last non-zero byte plus one: from there on only zero
// padding remains.
std::size_t paddingStart(ByteView data) {
  std::size_t end = data.size();
  while (end > 0 && data[end - 1] == 0x00) --end;
  return end;
}

}  // namespace

ChannelMap readChannelMap(ByteView fileBytes) {
  ChannelMap map{};
  for (std::size_t i = 0; i < map.size(); ++i) {
    const std::size_t offset = kChannelMapOffset + i;
    const int stored = offset < fileBytes.size() ? fileBytes[offset] : 0;
    // A missing byte, or one outside 1..16, falls back to the identity mapping: track i+1 on
    // channel i+1.
    map[i] = stored >= 1 && stored <= 16 ? stored : static_cast<int>(i) + 1;
  }
  return map;
}

ParsedTrackData parseTrackData(ByteView data, const ChannelMap& channelMap) {
  ParsedTrackData parsed;
  const std::size_t padding = paddingStart(data);
  std::int64_t tick = 0;
  int track = 1;
  int channel = 0;
  std::size_t p = 0;
  // Data bytes after a prefix are masked to seven bits, never tested.
  const auto data7 = [&](std::size_t offset) { return static_cast<int>(data[offset] & 0x7F); };
  // Bytes left after the current one; each multi-byte event checks this before reading its
  // operands.
  const auto following = [&]() { return data.size() - p - 1; };
  const auto unsupported = [&]() { parsed.unsupportedBytes.push_back({p, data[p]}); };

  while (p < data.size()) {
    const std::uint8_t b = data[p];
    // A zero at offset 0 never ends parsing, and zeros before the padding start fall through to
    // the unsupported branch.
    if (b == 0x00 && p != 0 && p >= padding) break;
    if (b == 0xF0) {
      if (following() < 1) {
        unsupported();  // truncated track start
        break;
      }
      // The stored track byte is 0-based, so byte 0 starts track 1.
      track = data[p + 1] + 1;
      channel = channelFor(track, channelMap);
      // Each track start resets the tick, so note ticks count from the start of their own track.
      tick = 0;
      parsed.trackStarts.push_back({track, channel});
      p += 2;
    } else if (b == 0xF2) {
      parsed.trackEnds.push_back({p});
      p += 1;
    } else if (b == 0xF1) {
      parsed.trackEnds.push_back({p});
      break;
    } else if (b >= 0x80 && b <= 0x9F) {
      parsed.deltas.push_back({b & 0x1F});
      tick += b & 0x1F;
      p += 1;
    } else if (b >= 0xA0 && b <= 0xBF) {
      if (following() < 1) {
        unsupported();  // truncated long delta
        break;
      }
      // High five bits from the prefix, low seven from the next byte: A3 05 gives 3*128+5 = 389
      // ticks.
      const std::int64_t delta = (b & 0x1F) * 128 + data7(p + 1);
      parsed.deltas.push_back({delta});
      tick += delta;
      p += 2;
    } else if (b >= 0xC0 && b <= 0xCF) {
      if (following() < 2) {
        unsupported();  // truncated short note
        break;
      }
      // Durations count in steps of four ticks: C5 gives 20 ticks; a long note D1 02 gives
      // (128+2)*4 = 520.
      const std::int64_t duration = (b & 0x0F) * 4;
      parsed.notes.push_back({tick, track, channel, data7(p + 1), data7(p + 2), duration, tick + duration});
      p += 3;
    } else if (b >= 0xD0 && b <= 0xDF) {
      if (following() < 3) {
        unsupported();  // truncated long note
        break;
      }
      const std::int64_t duration = ((b & 0x0F) * 128 + data7(p + 1)) * 4;
      parsed.notes.push_back({tick, track, channel, data7(p + 2), data7(p + 3), duration, tick + duration});
      p += 4;
    } else {
      unsupported();
      // An unknown byte is recorded and skipped alone, so parsing picks up again at the very next
      // byte.
      p += 1;
    }
  }
  return parsed;
}

}  // namespace vexmoor::kseq
