#include "vexmoor/song/song_file.hpp"

#include "vexmoor/common/name_suffix.hpp"

namespace vexmoor {
namespace {

// What the name's code says the file is.
enum class NamedKind { oneSong, sequencerAll, allData, other };

NamedKind namedKind(std::string_view name) {
  if (hasLetterDigitsSuffix(name, 'M')) return NamedKind::oneSong;
  if (hasLetterDigitsSuffix(name, 'K')) return NamedKind::sequencerAll;
  if (hasLetterDigitsSuffix(name, 'T')) return NamedKind::allData;
  return NamedKind::other;
}

// A .Mnn file is a song whatever its first bytes, as the block may sit away
// from the start; the other two must begin as their kind does.
bool fits(NamedKind kind, SongContainer container) {
  switch (kind) {
    case NamedKind::oneSong:
      return true;
    case NamedKind::sequencerAll:
      return container == SongContainer::sequencerAll;
    case NamedKind::allData:
      return container == SongContainer::allData;
    case NamedKind::other:
      return false;
  }
  return false;
}

}  // namespace

std::optional<SongBlockResult> decodeSongFile(std::string_view name, ByteView content) {
  const NamedKind kind = namedKind(name);
  if (kind == NamedKind::other) return std::nullopt;
  SongBlockResult song = decodeSongBlock(content);
  if (song.status != SongBlockStatus::decoded || !fits(kind, song.container)) return std::nullopt;
  return song;
}

}  // namespace vexmoor
