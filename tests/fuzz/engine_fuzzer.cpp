/*
 * Splits each input into a file name and content and runs every engine route on that same pair.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_routes.hpp"

// Input layout: one byte for the name's length, the name, then the content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Clamped to the bytes left: size 5 with a first byte of 200 gives a 4-byte name and empty
  // content.
  const std::size_t nameLength = data[0] < size - 1 ? data[0] : size - 1;
  const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
  const vexmoor::ByteView content(data + 1 + nameLength, size - 1 - nameLength);

  vexmoor::fuzz::fuzzIntake(name, content);
  vexmoor::fuzz::fuzzContainers(name, content);
  vexmoor::fuzz::fuzzVoiceExport(name, content);
  vexmoor::fuzz::fuzzSequences(name, content);
  vexmoor::fuzz::fuzzSongBlock(name, content);
  return 0;
}
