#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz_input.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/export/file_outputs.hpp"
#include "vexmoor/sequence/midi_validator.hpp"
#include "vexmoor/song/song_block.hpp"
#include "vexmoor/song/song_debug_record.hpp"
#include "vexmoor/song/song_file.hpp"
#include "vexmoor/sequence/song_midi.hpp"

namespace vexmoor::fuzz {

namespace {

// A header that validates: magic, channels 1-16, every bar 4/4, a chain
// that ends at once. Fuzzed bytes go behind or into it, so that they reach
// the track framing, the events and the patterns rather than stopping at the
// marker search.
Bytes validHeader() {
  Bytes header(0xC00, 0x00);
  const std::string magic = "COM-KSEQSY1_SEQ ";
  std::copy(magic.begin(), magic.end(), header.begin());
  header[0x1C] = 120;
  for (std::size_t i = 0; i < 16; ++i) header[0x2C + i] = static_cast<std::uint8_t>(i);
  std::fill(header.begin() + 0x3C, header.begin() + 0x3C + 999, 0x1C);
  header[0x7A1] = 0xFF;
  return header;
}

void decodeAndWrite(ByteView file) {
  const SongBlockResult song = decodeSongBlock(file);
  if ((song.status == SongBlockStatus::decoded) != song.reasons.empty()) std::abort();
  const MidiBytesResult midi = writeSongMidi(song);
  if (midi.bytes.has_value() == !midi.error.empty()) std::abort();
  if (song.status != SongBlockStatus::decoded && midi.bytes) std::abort();
  // Only a song longer than MIDI's largest delta may fail to write.
  if (song.status == SongBlockStatus::decoded && !midi.bytes && midi.error != kVariableLengthQuantityTooLargeError) {
    std::abort();
  }
  if (midi.bytes && !validateSmf(*midi.bytes).valid) std::abort();
  (void)jsonText(toJson(song), 2);
  (void)songDebugText(song);
}

// The package's song route: a file read as a song plans its debug record and
// text and, unless it is too long for MIDI, its MIDI file.
void planAsSongFile(const std::string& name, ByteView file) {
  std::optional<SongBlockResult> song = decodeSongFile(name, file);
  if (!song) return;
  PackagePathRegistry paths;
  const SongOutputs planned = planSongOutputs(name, name, std::move(*song), "F.mid", paths);
  if (planned.files.size() != (planned.hasMidi ? 3u : 2u)) std::abort();
}

}  // namespace

// One song per run, so that a run stays fast; the name's length picks how
// the content is read.
void fuzzSongBlock(const std::string& name, ByteView content) {
  switch (name.size() % 4) {
    case 0: {
      decodeAndWrite(content);
      planAsSongFile(name, content);
      break;
    }
    case 1: {
      // The content as track data behind a valid header.
      Bytes behind = validHeader();
      behind.insert(behind.end(), content.begin(), content.end());
      decodeAndWrite(behind);
      break;
    }
    case 2: {
      Bytes behind = validHeader();
      behind.insert(behind.end(), content.begin(), content.end());
      planAsSongFile("SONG.M01", behind);
      break;
    }
    default: {
      // The content's first bytes over the pattern table and chain, the rest
      // as track data: patterns, pointers and repeats.
      Bytes patterned = validHeader();
      const std::size_t tableBytes = std::min<std::size_t>(content.size(), 0xC00 - 0x423);
      std::copy(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(tableBytes),
                patterned.begin() + 0x423);
      patterned.insert(patterned.end(), content.begin() + static_cast<std::ptrdiff_t>(tableBytes), content.end());
      decodeAndWrite(patterned);
    }
  }
}

}  // namespace vexmoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vexmoor::fuzz::NamedInput input = vexmoor::fuzz::namedInput(data, size);
  vexmoor::fuzz::fuzzSongBlock(input.name, input.content);
  return 0;
}
