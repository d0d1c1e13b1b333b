#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/reply.hpp"

// Converting one file on its own: what a package would hold for it, at
// exactly the paths the package would use.
namespace vexmoor::app {

// What a file is converted as.
enum class ConversionRoute { voiceBank, kxx, kseq, none };

struct ConvertedFile {
  std::string path;  // relative, "/"-separated, as in a package
  std::vector<std::uint8_t> bytes;
};

struct Conversion {
  ConversionRoute route = ConversionRoute::none;
  bool produced = false;  // the bank or MIDI file was made
  // {"status", "message"} for a voice bank, {"status", "reason"?} for a
  // sequence, and "written": the paths in write order.
  std::string json;
  std::vector<ConvertedFile> files;  // in write order
};

// A voice bank (.Tnn/.Jnn beginning "SY1 ALL" or "SY1 SYNALL"), a Kxx file
// (.Knn) or a KSEQ candidate; any other file gives route none.
Conversion convertFile(std::string_view name, ByteSpan content);

}  // namespace vexmoor::app
