/*
 * Reads the fixed header of a song block, at the offsets from song_layout.hpp, into a SongHeader.
 * Instead of stopping at the first bad field, it gathers one reason for each field out of range.
 * readSongHeader reads the tempo, name, track bits and channels, checks the per-bar time-signature
 * codes, then reads the pattern table and the chain, with every helper adding to the same
 * HeaderRead. Indexing relies on the block holding the whole header.
 */
#include "song_header.hpp"

#include "song_reason_text.hpp"

namespace vexmoor::song {

namespace {

// MIDI holds at most 0xFFFFFF microseconds per quarter: about 3.6 BPM.
constexpr int kSlowestTempo = 4;

// Only the first undefined code's bar is kept, reported 1-based: undefined codes at indexes 4 and
// 9 give "2 undefined code(s), the first in bar 5".
void checkBarCodes(ByteView codes, std::vector<std::string>& reasons) {
  std::size_t undefined = 0;
  std::size_t firstBar = 0;
  for (std::size_t bar = 0; bar < codes.size(); ++bar) {
    if (timeSignatureOf(codes[bar])) continue;
    if (undefined++ == 0) firstBar = bar;
  }
  if (undefined > 0) {
    reasons.push_back("The time-signature table holds " + std::to_string(undefined) +
                      " undefined code(s), the first in bar " + std::to_string(firstBar + 1) + " (" +
                      byteText(codes[firstBar]) + ").");
  }
}

// Entry i sits at kPatternTableOffset + i * 9 and is pattern i + 1. Free entries are skipped, and
// any status other than 1 is reported and left out of writtenPatterns.
void readPatternTable(ByteView block, HeaderRead& read) {
  for (std::size_t i = 0; i < kPatternCount; ++i) {
    const std::size_t entry = kPatternTableOffset + i * kPatternEntrySize;
    const std::string name = "Pattern " + std::to_string(i + 1);
    const std::uint8_t status = block[entry];
    if (status == 0) continue;  // free: whatever follows is left over
    if (status != 1) {
      read.reasons.push_back(name + " has status " + byteText(status) + " (0 is free, 1 is written).");
      continue;
    }
    // Byte 1 is the time-signature code, byte 2 the bar count, and the pointers sit at bytes 3 and
    // 6.
    PatternEntry pattern{static_cast<int>(i + 1), block[entry + 1], block[entry + 2],
                         patternPointerAt(block, entry + 3), patternPointerAt(block, entry + 6)};
    if (!timeSignatureOf(pattern.code)) {
      read.reasons.push_back(name + " has the undefined time-signature code " + byteText(pattern.code) + ".");
    }
    if (!pattern.start.wellFormed || !pattern.end.wellFormed) {
      read.reasons.push_back(name + " has a pointer whose middle byte is neither 0 nor 1.");
    } else if (pattern.start.value > pattern.end.value) {
      read.reasons.push_back(name + " ends (" + offsetText(pattern.end.value) + ") before it starts (" +
                             offsetText(pattern.start.value) + ").");
    }
    // A written entry is kept even when reasons were found for it.
    read.header.writtenPatterns.push_back(pattern);
  }
}

// The first FF between the chain offset and the track data ends the chain and is left out of it.
// An FF at the chain offset itself gives an empty chain; with no FF the chain stays empty and a
// reason is added.
void readChain(ByteView block, HeaderRead& read) {
  for (std::size_t p = kChainOffset; p < kTrackDataOffset; ++p) {
    if (block[p] == 0xFF) {
      read.header.chain = block.subspan(kChainOffset, p - kChainOffset);
      return;
    }
  }
  read.reasons.push_back("The pattern chain has no end byte (FF) before the track data.");
}

}  // namespace

HeaderRead readSongHeader(ByteView block) {
  HeaderRead read;
  SongHeader& header = read.header;
  header.tempo = block[kTempoOffset];
  // Tempo 0 is exempt from this check; 1 to 3 are reported.
  if (header.tempo != 0 && header.tempo < kSlowestTempo) {
    read.reasons.push_back("The song tempo " + std::to_string(header.tempo) + " BPM is slower than MIDI can hold.");
  }
  for (std::size_t i = 0; i < kNameLength; ++i) header.name[i] = block[kNameOffset + i];
  // The low byte holds tracks 1-8 and the high byte tracks 9-16.
  header.trackBits = block[kTrackBitsOffset] | (static_cast<unsigned>(block[kTrackBitsOffset + 1]) << 8);
  for (std::size_t i = 0; i < kTrackCount; ++i) {
    const std::uint8_t channel = block[kChannelOffset + i];
    header.channels[i] = channel;
    // An out-of-range channel byte is reported but still stored.
    if (channel > 15) {
      read.reasons.push_back("Track " + std::to_string(i + 1) + " has the MIDI channel byte " + byteText(channel) +
                             " (0-15 are channels 1-16).");
    }
  }
  header.barCodes = block.subspan(kTimeSignatureOffset, kBarCount);
  checkBarCodes(header.barCodes, read.reasons);
  header.patternAreaLength = patternPointerAt(block, kPatternAreaLengthOffset);
  if (!header.patternAreaLength.wellFormed) {
    read.reasons.push_back("The pattern-area length has a middle byte that is neither 0 nor 1.");
  }
  readPatternTable(block, read);
  readChain(block, read);
  return read;
}

}  // namespace vexmoor::song
