#pragma once

#include <optional>
#include <string_view>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/song/song_block.hpp"

// The files a song is read from: one-song files (.Mnn), sequencer-all files
// (.Knn beginning "SY1_SEQALL") and All Data files (.Tnn beginning
// "SY1 ALL"). Every other file keeps its older routes.
namespace vexmoor {

// The song of such a file when its block validated; none for any other file
// and for a block that does not hold together.
std::optional<SongBlockResult> decodeSongFile(std::string_view name, ByteView content);

}  // namespace vexmoor
