/*
 * Decodes song blocks built with SongBlockBuilder, turns them into MIDI with writeSongMidi, and
 * checks the bytes either against exact hex or through checkMidiBytes, whose JSON reading lists
 * each track's notes, events and end tick. Track 0 of the output is a conductor holding the song
 * name, time signatures and tempos, and each song track and the pattern track follow as their own
 * chunks. The tests also cover an empty flagged track and the two ways writing fails: a song that
 * did not decode and ticks beyond MIDI's largest delta.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/check_midi.hpp"
#include "support/song_block_builder.hpp"
#include "vexmoor/common/hex.hpp"
#include "vexmoor/song/song_block.hpp"
#include "vexmoor/sequence/song_midi.hpp"

namespace vexmoor {
namespace {

using testing::checkedChannelPressure;
using testing::checkedControl;
using testing::checkedNote;
using testing::checkedPitchBend;
using testing::checkedPolyPressure;
using testing::checkedProgram;
using testing::checkedTempo;
using testing::checkedTimeSignature;
using testing::checkedTrackName;
using testing::checkMidiBytes;
using testing::signatureCode;
using testing::SongBlockBuilder;
using namespace testing::songbytes;

// The body of each track chunk, as hex.
std::vector<std::string> trackBodiesHex(const Bytes& midi) {
  std::vector<std::string> bodies;
  // Chunks start after the 14-byte header chunk, and each has a 4-byte tag and a 4-byte big-endian
  // length before its body, so a body of length 13 moves p on by 21.
  std::size_t p = 14;
  // The loop stops once fewer than 8 bytes remain, so trailing bytes too short for a chunk header
  // are ignored.
  while (p + 8 <= midi.size()) {
    const std::size_t length = (std::size_t{midi[p + 4]} << 24) | (std::size_t{midi[p + 5]} << 16) |
                               (std::size_t{midi[p + 6]} << 8) | midi[p + 7];
    bodies.push_back(hexBytesUpper(ByteView(midi).subspan(p + 8, length)));
    p += 8 + length;
  }
  return bodies;
}

// One song with every event kind, on two linear tracks and the pattern track,
// written to MIDI and read back by the independent checker note for note.
TEST(SongMidi, EveryEventKindRoundTripsThroughTheIndependentReader) {
  SongBlockBuilder builder;
  // Track 10 is set to MIDI channel 9, which is where its notes show up in the third chunk.
  builder.name("ALLKINDS").tempo(120).bars(2, 2, signatureCode(3, 8)).channel(10, 9).flag({16});
  builder.track(1, join({program(5), control(7, 100), shortNote(10, 60, 100),  // 0-40
                         delta(40), shortNote(10, 60, 90),                     // the same key again at 40
                         pressure(30), polyPressure(60, 20), pitchBend(0), pitchBend(16383),
                         delta(56), tempo(500), longNote(100, 62, 70),  // 96-496
                         shortNote(0, 64, 0)}));                         // zero length, velocity 0
  builder.track(10, join({shortNote(2, 36, 127), delta(8), shortNote(2, 38, 100)}));
  builder.pattern(1, signatureCode(4, 4), 1, shortNote(5, 42, 50)).chain({0x01, 0x01});
  const SongBlockResult song = decodeSongBlock(builder.build());
  ASSERT_EQ(song.status, SongBlockStatus::decoded);

  const MidiBytesResult midi = writeSongMidi(song);
  ASSERT_TRUE(midi.bytes) << midi.error;
  const testing::MidiCheck check = checkMidiBytes(*midi.bytes);
  ASSERT_TRUE(check.ok) << check.problem;
  const Json& read = check.read;
  EXPECT_EQ(read["format"], 1);
  EXPECT_EQ(read["ticksPerQuarter"], 96);
  // The four chunks are the conductor, tracks 1 and 10, and the pattern track.
  ASSERT_EQ(read["tracks"].size(), 4u);

  const Json& conductor = read["tracks"][0];
  EXPECT_EQ(conductor["notes"], Json::array());
  // At 96 ticks per quarter a 4/4 bar is 384 ticks and a 3/8 bar is 144, so the 3/8 bar runs from
  // 384 to 528, where 4/4 returns.
  EXPECT_EQ(conductor["events"],
            Json::array({checkedTrackName(0, "ALLKINDS"), checkedTimeSignature(0, 4, 4), checkedTempo(0, 500000),
                         checkedTempo(96, 1000000), checkedTimeSignature(384, 3, 8),
                         checkedTimeSignature(528, 4, 4)}));

  const Json& first = read["tracks"][1];
  // At 40 the first note ends before the same key starts again; the
  // zero-length note at 96 starts (velocity 1, so it is no note-off) and
  // then ends.
  EXPECT_EQ(first["notes"],
            Json::array({checkedNote(0, "noteOn", 0, 60, 100), checkedNote(40, "noteOff", 0, 60, 0),
                         checkedNote(40, "noteOn", 0, 60, 90), checkedNote(80, "noteOff", 0, 60, 0),
                         checkedNote(96, "noteOn", 0, 62, 70), checkedNote(96, "noteOn", 0, 64, 1),
                         checkedNote(96, "noteOff", 0, 64, 0), checkedNote(496, "noteOff", 0, 62, 0)}));
  // The program, control, pressure and pitch-bend events stay on the first track on channel 0;
  // only the tempo change from this track moves to the conductor, at tick 96.
  EXPECT_EQ(first["events"],
            Json::array({checkedProgram(0, 0, 5), checkedControl(0, 0, 7, 100), checkedChannelPressure(40, 0, 30),
                         checkedPolyPressure(40, 0, 60, 20), checkedPitchBend(40, 0, 0),
                         checkedPitchBend(40, 0, 16383)}));
  // The track ends at 496, the note-off of the long note that starts at 96.
  EXPECT_EQ(first["endTick"], 496);

  EXPECT_EQ(read["tracks"][2]["notes"],
            Json::array({checkedNote(0, "noteOn", 9, 36, 127), checkedNote(8, "noteOff", 9, 36, 0),
                         checkedNote(8, "noteOn", 9, 38, 100), checkedNote(16, "noteOff", 9, 38, 0)}));
  // The pattern track plays on channel 15 and sounds its note again 384 ticks later, one 4/4 bar
  // on.
  EXPECT_EQ(read["tracks"][3]["notes"],
            Json::array({checkedNote(0, "noteOn", 15, 42, 50), checkedNote(20, "noteOff", 15, 42, 0),
                         checkedNote(384, "noteOn", 15, 42, 50), checkedNote(404, "noteOff", 15, 42, 0)}));
}

// The worked example with a duplicated tempo change: the conductor holds
// the bar table's 4/4 and the tempos, the note track only the note.
TEST(SongMidi, WorkedExampleBytes) {
  const Bytes file = SongBlockBuilder()
                         .flag({1})
                         .rawTrackData({0xF0, 0x00, 0xA3, 0x00, 0xF3, 0x06, 0x20, 0xF3, 0x06, 0x20, 0xB8, 0x00,
                                        0xCA, 0x3C, 0x40, 0xF2, 0xF1})
                         .build();
  const MidiBytesResult midi = writeSongMidi(decodeSongBlock(file));
  ASSERT_TRUE(midi.bytes) << midi.error;
  // The first 14 bytes are compared whole, and trackBodiesHex then gives each chunk's body,
  // conductor first.
  EXPECT_EQ(hexBytesUpper(ByteView(*midi.bytes).first(14)), "4D 54 68 64 00 00 00 06 00 01 00 02 00 60");
  // Both copies of the duplicated tempo change stay in the conductor.
  EXPECT_EQ(trackBodiesHex(*midi.bytes),
            (std::vector<std::string>{
                "00 FF 58 04 04 02 18 08 00 FF 51 03 09 27 C0 83 00 FF 51 03 0B 71 B0 00 FF 51 03 0B 71 B0 "
                "00 FF 2F 00",
                "9B 00 90 3C 40 28 80 3C 00 00 FF 2F 00"}));
}

TEST(SongMidi, FlaggedTrackWithoutDataIsAnEmptyChunk) {
  const SongBlockResult song = decodeSongBlock(SongBlockBuilder().flag({4}).channel(4, 3).build());
  // Here songMidiTracks gives two lists, the conductor's and the flagged track's, and the second
  // is empty because the track has no data.
  const std::vector<std::vector<MidiEvent>> tracks = songMidiTracks(song);
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_TRUE(tracks[1].empty());
  const MidiBytesResult midi = writeSongMidi(song);
  ASSERT_TRUE(midi.bytes) << midi.error;
  const testing::MidiCheck check = checkMidiBytes(*midi.bytes);
  ASSERT_TRUE(check.ok) << check.problem;
  // Even when empty, the track is written as a chunk the checker accepts, ending at tick 0.
  EXPECT_EQ(check.read["tracks"][1]["endTick"], 0);
}

TEST(SongMidi, NothingIsWrittenForASongThatDidNotDecode) {
  for (const Bytes& file : {Bytes(100, 0), SongBlockBuilder().channel(1, 0x40).build()}) {
    // Neither input decodes, so the writer returns no bytes and the shared kSongNotDecodedError
    // instead of a partial file.
    const MidiBytesResult midi = writeSongMidi(decodeSongBlock(file));
    EXPECT_FALSE(midi.bytes);
    EXPECT_EQ(midi.error, kSongNotDecodedError);
  }
}

// A song longer than MIDI's largest delta fails as a value, not a crash.
TEST(SongMidi, TicksBeyondTheLargestDeltaFailWithTheWritersMessage) {
  Bytes body;
  for (int i = 0; i < 70000; ++i) body.insert(body.end(), {0xBF, 0x7F});
  body.insert(body.end(), {0xC1, 0x3C, 0x40});
  const SongBlockResult song = decodeSongBlock(SongBlockBuilder().track(1, body).build());
  // Decoding succeeds, so the failure comes from the writer alone, which returns no bytes and
  // kVariableLengthQuantityTooLargeError.
  ASSERT_EQ(song.status, SongBlockStatus::decoded);
  const MidiBytesResult midi = writeSongMidi(song);
  EXPECT_FALSE(midi.bytes);
  EXPECT_EQ(midi.error, kVariableLengthQuantityTooLargeError);
}

}  // namespace
}  // namespace vexmoor
