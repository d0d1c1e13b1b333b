#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "vexmoor/common/bytes.hpp"

// The names a FAT directory gives a file: its 8.3 name and the long
// (VFAT) name a PC may have written before it.
namespace vexmoor::fat {

// The 8.3 name of a 32-byte entry as a path component: "SONG.T01", with
// the lower-case flags a PC sets applied. Bytes outside printable ASCII
// become "_": the code page a disk was written with is unknown.
std::string shortName(ByteView entry);

// The long-name checksum of an entry's 11 name bytes.
std::uint8_t shortNameChecksum(ByteView entry);

// Gathers the long-name entries that precede a short entry.
class LongNameParts {
 public:
  // A long-name entry (attribute 0x0F).
  void add(ByteView entry);
  // Forgets the parts gathered (a deleted or unrelated entry came between).
  void clear();
  // The long name for this short entry, when every part is present and
  // the checksum matches; the parts are forgotten either way.
  std::optional<std::string> takeFor(ByteView shortEntry);

 private:
  std::array<std::u16string, 20> parts_;
  std::uint32_t count_ = 0;
  std::uint32_t seen_ = 0;  // a bit per part present
  std::uint8_t checksum_ = 0;
};

// A name made safe as one path component: no "/" or "\" or control
// characters, never "", "." or "..".
std::string safeComponent(std::string name);

}  // namespace vexmoor::fat
