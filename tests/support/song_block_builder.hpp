#pragma once

// Song blocks built from the layout the decoder reads: a header with the
// fixed fields, the time-signature table, the pattern table and chain, then
// the track data. Defaults look like a song saved by the instrument: the
// unknown header bytes as real files hold them, stale leftovers in a free
// pattern entry and after the chain's end byte, F8 padding to a whole KiB.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor::testing {

// Event bytes of a track or pattern body.
namespace songbytes {

inline Bytes shortDelta(int ticks) { return {static_cast<std::uint8_t>(0x80 | ticks)}; }

// One long delta per 4095 ticks, as the instrument writes long gaps.
inline Bytes delta(std::int64_t ticks) {
  Bytes out;
  while (ticks > 0) {
    const std::int64_t step = std::min<std::int64_t>(ticks, 4095);
    out.push_back(static_cast<std::uint8_t>(0xA0 | (step >> 7)));
    out.push_back(static_cast<std::uint8_t>(step & 0x7F));
    ticks -= step;
  }
  return out;
}

// Lengths in units of 4 ticks: 0-15 for a short note, 0-2047 for a long one.
inline Bytes shortNote(int units, int note, int velocity) {
  return {static_cast<std::uint8_t>(0xC0 | units), static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)};
}
inline Bytes longNote(int units, int note, int velocity) {
  return {static_cast<std::uint8_t>(0xD0 | (units >> 7)), static_cast<std::uint8_t>(units & 0x7F),
          static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)};
}
inline Bytes tempo(int perMille) {
  return {0xF3, static_cast<std::uint8_t>(perMille >> 7), static_cast<std::uint8_t>(perMille & 0x7F)};
}
inline Bytes polyPressure(int note, int pressure) {
  return {0xFA, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(pressure)};
}
inline Bytes control(int controller, int value) {
  return {0xFB, static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(value)};
}
inline Bytes program(int number) { return {0xFC, static_cast<std::uint8_t>(number)}; }
inline Bytes pressure(int value) { return {0xFD, static_cast<std::uint8_t>(value)}; }
inline Bytes pitchBend(int value) {
  return {0xFE, static_cast<std::uint8_t>(value & 0x7F), static_cast<std::uint8_t>(value >> 7)};
}

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace songbytes

// Time-signature codes: numerator less one in bits 7-3, denominator code below.
inline std::uint8_t signatureCode(int numerator, int denominator) {
  const int code = denominator == 16 ? 1 : denominator == 8 ? 2 : denominator == 4 ? 4 : 6;
  return static_cast<std::uint8_t>(((numerator - 1) << 3) | code);
}

class SongBlockBuilder {
 public:
  SongBlockBuilder() : header_(0xC00, 0x00) {
    put(0x00, {'C', 'O', 'M', '-', 'K', 'S', 'E', 'Q', 'S', 'Y', '1', '_', 'S', 'E', 'Q', ' '});
    put(0x10, {0x00, 0x00, 0x00, 0x00, 0x0B, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00});
    header_[0x1C] = 100;
    put(0x1D, {0x03, 0x04, 0x00, 0x00});
    name("");
    for (int i = 0; i < 16; ++i) header_[0x2C + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    bars(1, 999, 0x1C);
    // A free entry keeps whatever it held; the decoder must not read it.
    put(0x426, {0x00, 0x1C, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x22});
    chainBytes_ = {};
    put(0xB88, {0xFF, 0x00, 0x00, 0x7D, 0x44, 0x1C, 0x00, 0x00});
  }

  SongBlockBuilder& tempo(std::uint8_t bpm) {
    header_[0x1C] = bpm;
    return *this;
  }
  SongBlockBuilder& name(const std::string& text) {
    for (std::size_t i = 0; i < 8; ++i) header_[0x22 + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x20;
    return *this;
  }
  // Marks tracks as used in the header's track bits.
  SongBlockBuilder& flag(std::initializer_list<int> tracks) {
    for (const int track : tracks) header_[0x2A + static_cast<std::size_t>((track - 1) / 8)] |= 1 << ((track - 1) % 8);
    return *this;
  }
  SongBlockBuilder& channel(int track, std::uint8_t channel) {
    header_[0x2C + static_cast<std::size_t>(track - 1)] = channel;
    return *this;
  }
  SongBlockBuilder& bars(int first, int last, std::uint8_t code) {
    for (int bar = first; bar <= last; ++bar) header_[0x3C + static_cast<std::size_t>(bar - 1)] = code;
    return *this;
  }
  SongBlockBuilder& byteAt(std::size_t offset, std::uint8_t value) {
    header_[offset] = value;
    return *this;
  }
  // A linear track, framed F0 tt ... F2 and flagged as used.
  SongBlockBuilder& track(int number, const Bytes& body) {
    flag({number});
    tracks_.push_back({0xF0, static_cast<std::uint8_t>(number - 1)});
    tracks_.back().insert(tracks_.back().end(), body.begin(), body.end());
    tracks_.back().push_back(0xF2);
    return *this;
  }
  // A written pattern with its frame in the pattern area; an empty body gives
  // an empty pattern (start and end pointers equal, no frame).
  SongBlockBuilder& pattern(int number, std::uint8_t code, int barCount, const Bytes& body) {
    patterns_.push_back({number, code, barCount, body});
    return *this;
  }
  // The chain's codes; the end byte FF is added, then stale bytes after it.
  SongBlockBuilder& chain(const Bytes& codes) {
    chainBytes_ = codes;
    return *this;
  }
  // Replaces everything from 0xC00 (tracks, patterns and the end byte).
  SongBlockBuilder& rawTrackData(const Bytes& data) {
    rawTrackData_ = data;
    hasRawTrackData_ = true;
    return *this;
  }

  Bytes build() const {
    Bytes block = header_;
    Bytes area;
    std::vector<std::pair<std::size_t, std::size_t>> pointers;
    for (const Pattern& pattern : patterns_) {
      if (pattern.body.empty()) {
        pointers.emplace_back(area.size(), area.size());
        continue;
      }
      const std::size_t start = area.size();
      area.insert(area.end(), {0xF0, 0x0F});
      area.insert(area.end(), pattern.body.begin(), pattern.body.end());
      pointers.emplace_back(start, area.size());
      area.push_back(0xF2);
    }
    putPointer(block, 0x423, patterns_.empty() ? 0 : area.size());
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
      const Pattern& pattern = patterns_[i];
      const std::size_t entry = 0x426 + static_cast<std::size_t>(pattern.number - 1) * 9;
      block[entry] = 1;
      block[entry + 1] = pattern.code;
      block[entry + 2] = static_cast<std::uint8_t>(pattern.bars);
      putPointer(block, entry + 3, pointers[i].first);
      putPointer(block, entry + 6, pointers[i].second);
    }
    std::size_t at = 0x7A1;
    for (const std::uint8_t code : chainBytes_) block[at++] = code;
    block[at++] = 0xFF;
    for (int stale = 0; stale < 3; ++stale) block[at++] = 0x63;

    Bytes data;
    if (hasRawTrackData_) {
      data = rawTrackData_;
    } else {
      for (const Bytes& track : tracks_) data.insert(data.end(), track.begin(), track.end());
      data.insert(data.end(), area.begin(), area.end());
      data.push_back(0xF1);
    }
    block.insert(block.end(), data.begin(), data.end());
    block.resize((block.size() + 0x3FF) / 0x400 * 0x400, 0xF8);
    return block;
  }

 private:
  struct Pattern {
    int number;
    std::uint8_t code;
    int bars;
    Bytes body;
  };

  void put(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), header_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  static void putPointer(Bytes& block, std::size_t offset, std::size_t value) {
    block[offset] = static_cast<std::uint8_t>(value >> 9);
    block[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 1);
    block[offset + 2] = static_cast<std::uint8_t>(value & 0xFF);
  }

  Bytes header_;
  std::vector<Bytes> tracks_;
  std::vector<Pattern> patterns_;
  Bytes chainBytes_;
  Bytes rawTrackData_;
  bool hasRawTrackData_ = false;
};

// A sequencer-all file: the 1 KiB setup block, then the song block.
inline Bytes sequencerAllFile(const Bytes& song) {
  Bytes file(0x400, 0x00);
  const std::string id = "SY1_SEQALL";
  std::copy(id.begin(), id.end(), file.begin());
  // A few setup bytes (quantize, click, beat click, 08, sync, channel ...).
  const std::uint8_t setup[] = {0x03, 0x01, 0x00, 0x08, 0x00, 0x10};
  std::copy(std::begin(setup), std::end(setup), file.begin() + 0x20);
  file.insert(file.end(), song.begin(), song.end());
  return file;
}

// An All Data file: "SY1 ALL" and synth data of `synthSize` bytes, then the
// song block.
inline Bytes allDataFile(const Bytes& song, std::size_t synthSize) {
  Bytes file(synthSize, 0x00);
  const std::string id = "SY1 ALL   ";
  std::copy(id.begin(), id.end(), file.begin());
  for (std::size_t i = 0x20; i < synthSize; ++i) file[i] = static_cast<std::uint8_t>((i * 7) & 0x7F);
  file.insert(file.end(), song.begin(), song.end());
  return file;
}

}  // namespace vexmoor::testing
