/*
 * Performs a quick structural check of a Standard MIDI File. It requires enough bytes, an MThd tag
 * at the very start, and somewhere in the data an MTrk tag and an end-of-track meta event, each
 * failure giving its own message; chunk lengths and event contents are not read.
 */
#include "vexmoor/sequence/midi_validator.hpp"

#include <algorithm>
#include <array>

namespace vexmoor {

namespace {

template <std::size_t N>
bool contains(ByteView bytes, const std::array<std::uint8_t, N>& needle) {
  // A match may begin at any offset, not only at a chunk boundary.
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

}  // namespace

SmfValidation validateSmf(ByteView bytes) {
  constexpr std::array<std::uint8_t, 4> header{'M', 'T', 'h', 'd'};
  constexpr std::array<std::uint8_t, 4> track{'M', 'T', 'r', 'k'};
  constexpr std::array<std::uint8_t, 3> endOfTrack{0xFF, 0x2F, 0x00};
  // 22 bytes is the 14-byte header chunk plus a track chunk's 8-byte tag and length.
  if (bytes.size() < 22) return {false, "too short for SMF"};
  if (!std::equal(header.begin(), header.end(), bytes.begin())) return {false, "missing MThd"};
  if (!contains(bytes, track)) return {false, "missing MTrk"};
  if (!contains(bytes, endOfTrack)) return {false, "missing end-of-track"};
  return {true, "MThd/MTrk/end-of-track present"};
}

}  // namespace vexmoor
