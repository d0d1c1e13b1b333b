#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/byte_span.hpp"

// Converting one file on its own: what a package would hold for it, at
// exactly the paths the package would use.
namespace vexmoor::app {

// What a file is converted as.
enum class ConversionRoute { voiceBank, song, kxx, kseq, none };

struct ConvertedFile {
  std::string path;  // relative, "/"-separated, as in a package
  std::vector<std::uint8_t> bytes;
};

struct Conversion {
  ConversionRoute route = ConversionRoute::none;
  bool produced = false;  // the bank or MIDI file was made (for an All Data file with a song, both)
  // {"status", "message"} for a voice bank, {"status", "reason"?} for a
  // sequence, {"status", "decoder", "song", "reason"?} for a song, and
  // "written": the paths in write order. A voice bank whose file also holds
  // a song adds "song": {"status", "decoder", "song", "reason"?} for it.
  std::string json;
  std::vector<ConvertedFile> files;  // in write order
};

// A voice bank (.Tnn/.Jnn beginning "SY1 ALL" or "SY1 SYNALL"), a Kxx file
// (.Knn) or a KSEQ candidate; any other file gives route none. A song file
// whose song block validates is converted by its song: a one-song or
// sequencer-all file takes route song, an All Data file adds its song's MIDI
// file to the voice bank's files.
Conversion convertFile(std::string_view name, ByteSpan content);

}  // namespace vexmoor::app
