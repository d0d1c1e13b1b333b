/*
 * Tests the Standard MIDI File writers by comparing their exact bytes against expected hex text,
 * then reading the same bytes back with the checker in checkers/check_midi.hpp. That checker
 * returns JSON that the tests compare with the events they expected. The variable length quantity
 * encoder comes first, since every delta time in the later files goes through it. Then come the
 * format 0 note writer, the format 1 note writer, and the format 1 writer for general events. The
 * file ends with the marker-based validator and its JSON form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/check_midi.hpp"
#include "vexmoor/common/hex.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/sequence/midi_validator.hpp"
#include "vexmoor/sequence/midi_writer.hpp"

namespace vexmoor {
namespace {

using testing::checkedNote;
using testing::checkMidiBytes;

constexpr MidiNoteType On = MidiNoteType::noteOn;
constexpr MidiNoteType Off = MidiNoteType::noteOff;

// Holds "MThd", a chunk length of 6, format 0, one track and a division of 0x60 = 96 ticks per
// quarter. In these tests the format 0 writer emits this header both when passed 0 and when passed
// 96.
const char* const kDefaultHeader = "4D 54 68 64 00 00 00 06 00 00 00 01 00 60";

// The body of the only track of a format 0 file, after its 8-byte chunk header.
std::string format0BodyHex(const Bytes& file) {
  // Offset 22 is the 14-byte header chunk plus the 8 bytes of "MTrk" and its 32-bit length.
  return hexBytesUpper(ByteView(file).subspan(22));
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each byte carries 7 bits, and the high bit is set on every byte but the last. For example, 128
// is 1*128 + 0, so it becomes 81 00. Each pair of cases sits on either side of a byte-count
// boundary, up to 0x0FFFFFFF, the largest value four bytes can hold.
TEST(VariableLengthQuantity, GroupBoundaries) {
  struct Case {
    std::int64_t value;
    const char* hex;
  };
  const Case cases[] = {
      {0, "00"},          {127, "7F"},          {128, "81 00"},          {16383, "FF 7F"},
      {16384, "81 80 00"}, {0x1FFFFF, "FF FF 7F"}, {0x200000, "81 80 80 00"}, {0x0FFFFFFF, "FF FF FF 7F"},
  };
  for (const Case& c : cases) {
    const MidiBytesResult result = encodeVariableLengthQuantity(c.value);
    ASSERT_TRUE(result.bytes) << c.value;
    EXPECT_EQ(hexBytesUpper(*result.bytes), c.hex) << c.value;
  }
}

TEST(VariableLengthQuantity, RejectsNegativeAndOversizedValues) {
  // Negative values are rejected with an error text rather than bytes.
  const MidiBytesResult negative = encodeVariableLengthQuantity(-1);
  EXPECT_FALSE(negative.bytes);
  EXPECT_EQ(negative.error, "Variable length quantity must be a non-negative integer.");
  // Five bytes would not be a Standard MIDI File any more.
  const MidiBytesResult oversized = encodeVariableLengthQuantity(0x10000000);
  EXPECT_FALSE(oversized.bytes);
  EXPECT_EQ(oversized.error, kVariableLengthQuantityTooLargeError);
}

// The 26 bytes are a 14-byte header, an 8-byte track header with length 4, and the end-of-track
// event 00 FF 2F 00.
TEST(SmfFormat0, EmptyEventListIs26Bytes) {
  const MidiBytesResult result = writeSmfFormat0(0, {});
  ASSERT_TRUE(result.bytes);
  EXPECT_EQ(hexBytesUpper(*result.bytes), std::string(kDefaultHeader) + " 4D 54 72 6B 00 00 00 04 00 FF 2F 00");
  EXPECT_TRUE(validateSmf(*result.bytes).valid);
  const testing::MidiCheck check = checkMidiBytes(*result.bytes);
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["tracks"][0]["notes"], Json::array());
}

TEST(SmfFormat0, SingleNoteBodyAndLength) {
  const std::vector<MidiNoteEvent> events{{0, On, 0, 60, 100}, {96, Off, 0, 60, 0}};
  const MidiBytesResult result = writeSmfFormat0(96, events);
  ASSERT_TRUE(result.bytes);
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).first(14)), kDefaultHeader);
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).subspan(14, 8)), "4D 54 72 6B 00 00 00 0C");
  // Every event repeats its status byte, so no running status is used. Here 90 is note-on on
  // channel 0, 3C is note 60 and 64 is velocity 100. The delta 60 is 96 ticks, and 80 3C 00 is the
  // note-off. The body is 12 bytes, matching the 0C track length above.
  EXPECT_EQ(format0BodyHex(*result.bytes), "00 90 3C 64 60 80 3C 00 00 FF 2F 00");
}

// Each case's events are written, then read back by the independent checker.
TEST(SmfFormat0, EventOrderingAndClamping) {
  struct Case {
    const char* name;
    std::vector<MidiNoteEvent> events;
    const char* body;
    Json notes;
  };
  // In the first case the note-off for 60 is moved ahead of the note-on for 62 at tick 10, even
  // though the input lists it later. In the last case the delta of 300 ticks is 2*128 + 44, giving
  // 82 2C. The events at tick 0 and at tick 300 each keep their input order.
  const std::vector<Case> cases{
      {"note-off before note-on at one tick",
       {{0, On, 0, 60, 100}, {10, On, 0, 62, 90}, {10, Off, 0, 60, 0}, {20, Off, 0, 62, 0}},
       "00 90 3C 64 0A 80 3C 00 00 90 3E 5A 0A 80 3E 00 00 FF 2F 00",
       Json::array({checkedNote(0, "noteOn", 0, 60, 100), checkedNote(10, "noteOff", 0, 60, 0),
                    checkedNote(10, "noteOn", 0, 62, 90), checkedNote(20, "noteOff", 0, 62, 0)})},
      {"zero-length note keeps sounding: off first, then on",
       {{5, On, 1, 64, 80}, {5, Off, 1, 64, 0}},
       "05 81 40 00 00 91 40 50 00 FF 2F 00",
       Json::array({checkedNote(5, "noteOff", 1, 64, 0), checkedNote(5, "noteOn", 1, 64, 80)})},
      {"out-of-range values are clamped",
       {{0, On, 16, 200, -5}, {1, Off, -1, -3, 300}},
       "00 9F 7F 00 01 80 00 7F 00 FF 2F 00",
       Json::array({checkedNote(0, "noteOn", 15, 127, 0), checkedNote(1, "noteOff", 0, 0, 127)})},
      {"input in any order; ties keep their input order",
       {{300, Off, 2, 50, 0}, {0, On, 2, 52, 70}, {0, On, 2, 50, 60}, {300, Off, 2, 52, 0}},
       "00 92 34 46 00 92 32 3C 82 2C 82 32 00 00 82 34 00 00 FF 2F 00",
       Json::array({checkedNote(0, "noteOn", 2, 52, 70), checkedNote(0, "noteOn", 2, 50, 60),
                    checkedNote(300, "noteOff", 2, 50, 0), checkedNote(300, "noteOff", 2, 52, 0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MidiBytesResult result = writeSmfFormat0(0, c.events);
    ASSERT_TRUE(result.bytes) << result.error;
    EXPECT_EQ(format0BodyHex(*result.bytes), c.body);
    const testing::MidiCheck check = checkMidiBytes(*result.bytes);
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(check.read["format"], 0);
    EXPECT_EQ(check.read["ticksPerQuarter"], 96);
    EXPECT_EQ(check.read["tracks"][0]["notes"], c.notes);
  }
}

// The format 0 writer reports a negative tick with its sorting message, not with the encoder's
// message.
TEST(SmfFormat0, NegativeTickFailsWithoutBytes) {
  const std::vector<MidiNoteEvent> events{{-1, On, 0, 60, 100}, {10, Off, 0, 60, 0}};
  const MidiBytesResult result = writeSmfFormat0(96, events);
  EXPECT_FALSE(result.bytes);
  EXPECT_EQ(result.error, "MIDI events must be sorted by non-decreasing tick.");
}

TEST(SmfFormat0, DeltaBeyondTheSmfMaximumFails) {
  // The single event's delta from tick 0 is the whole tick, which is one past the four-byte VLQ
  // maximum.
  const std::vector<MidiNoteEvent> events{{0x10000000, On, 0, 60, 100}};
  EXPECT_EQ(writeSmfFormat0(96, events).error, kVariableLengthQuantityTooLargeError);
}

// The header carries format 1, three tracks and division 96. The empty middle track still gets a
// chunk of length 4 that holds only the end-of-track event. The third track is given off before
// on, and it is written sorted: on at 0, then off after a delta of 0x30 = 48.
TEST(SmfFormat1, OneChunkPerTrackInListOrder) {
  const std::vector<std::vector<MidiNoteEvent>> tracks{
      {{0, On, 0, 36, 110}, {24, Off, 0, 36, 0}},
      {},
      {{48, Off, 2, 40, 0}, {0, On, 2, 40, 90}},
  };
  const MidiBytesResult result = writeSmfFormat1(96, tracks);
  ASSERT_TRUE(result.bytes) << result.error;
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).first(14)), "4D 54 68 64 00 00 00 06 00 01 00 03 00 60");
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).subspan(14)),
            "4D 54 72 6B 00 00 00 0C 00 90 24 6E 18 80 24 00 00 FF 2F 00 "
            "4D 54 72 6B 00 00 00 04 00 FF 2F 00 "
            "4D 54 72 6B 00 00 00 0C 00 92 28 5A 30 82 28 00 00 FF 2F 00");
  const testing::MidiCheck check = checkMidiBytes(*result.bytes);
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["format"], 1);
  ASSERT_EQ(check.read["tracks"].size(), 3u);
  EXPECT_EQ(check.read["tracks"][0]["notes"],
            Json::array({checkedNote(0, "noteOn", 0, 36, 110), checkedNote(24, "noteOff", 0, 36, 0)}));
  EXPECT_EQ(check.read["tracks"][1]["notes"], Json::array());
  EXPECT_EQ(check.read["tracks"][2]["notes"],
            Json::array({checkedNote(0, "noteOn", 2, 40, 90), checkedNote(48, "noteOff", 2, 40, 0)}));
}

TEST(SmfFormat1, DivisionWrittenUnchangedAndNoTracksAllowed) {
  const MidiBytesResult result = writeSmfFormat1(480, {});
  ASSERT_TRUE(result.bytes);
  // Division 480 is 0x01E0. With no tracks the file is only the 14-byte header, with a track count
  // of 00 00.
  EXPECT_EQ(hexBytesUpper(*result.bytes), "4D 54 68 64 00 00 00 06 00 01 00 00 01 E0");
  // Bytes 12 and 13 are the division, so a division of 0 is written as it is rather than replaced.
  EXPECT_EQ(hexBytesUpper(ByteView(*writeSmfFormat1(0, {{}}).bytes).subspan(12, 2)), "00 00");
}

TEST(SmfFormat1, NegativeTickFailsWithTheEncoderMessage) {
  const MidiBytesResult result = writeSmfFormat1(96, {{{0, On, 0, 60, 1}}, {{-4, On, 0, 60, 1}}});
  EXPECT_FALSE(result.bytes);
  // Unlike format 0, this negative tick surfaces through the variable length quantity encoder's
  // message.
  EXPECT_EQ(result.error, "Variable length quantity must be a non-negative integer.");
}

// Each event kind with its exact bytes, then read back by the checker.
TEST(SmfFormat1Events, EveryEventKindWithItsBytes) {
  const std::vector<std::vector<MidiEvent>> tracks{
      {midiTrackName(0, "AB"), midiTimeSignature(0, 6, 8), midiTempo(0, 500000)},
      {midiControlChange(0, 1, 7, 100), midiProgramChange(0, 1, 5), midiChannelPressure(0, 1, 30),
       midiPolyPressure(0, 1, 60, 20), midiPitchBend(0, 1, 8192), midiNoteOn(10, 1, 60, 100),
       midiNoteOff(10, 1, 60, 0)},
  };
  const MidiBytesResult result = writeSmfFormat1Events(96, tracks);
  ASSERT_TRUE(result.bytes) << result.error;
  // Track 1 is 25 bytes: the name FF 03 02 "AB", then the time signature 06 03 18 08, where 8 is
  // written as the exponent 3. The tempo 500000 follows as 07 A1 20. In track 2, pitch bend 8192 =
  // 0x2000 splits into 7-bit halves, LSB 00 and MSB 40. The note-on then follows after a delta of
  // 0A.
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).subspan(14)),
            "4D 54 72 6B 00 00 00 19 00 FF 03 02 41 42 00 FF 58 04 06 03 18 08 00 FF 51 03 07 A1 20 00 FF 2F 00 "
            "4D 54 72 6B 00 00 00 1E 00 B1 07 64 00 C1 05 00 D1 1E 00 A1 3C 14 00 E1 00 40 0A 91 3C 64 00 81 3C 00 "
            "00 FF 2F 00");
  const testing::MidiCheck check = checkMidiBytes(*result.bytes);
  ASSERT_TRUE(check.ok) << check.problem;
  // The checker lists non-note events under "events" and note-on/off under "notes".
  EXPECT_EQ(check.read["tracks"][0]["events"],
            Json::array({testing::checkedTrackName(0, "AB"), testing::checkedTimeSignature(0, 6, 8),
                         testing::checkedTempo(0, 500000)}));
  EXPECT_EQ(check.read["tracks"][1]["events"],
            Json::array({testing::checkedControl(0, 1, 7, 100), testing::checkedProgram(0, 1, 5),
                         testing::checkedChannelPressure(0, 1, 30), testing::checkedPolyPressure(0, 1, 60, 20),
                         testing::checkedPitchBend(0, 1, 8192)}));
  EXPECT_EQ(check.read["tracks"][1]["notes"],
            Json::array({checkedNote(10, "noteOn", 1, 60, 100), checkedNote(10, "noteOff", 1, 60, 0)}));
}

TEST(SmfFormat1Events, ValuesAreClampedToWhatEachMessageCarries) {
  struct Case {
    const char* name;
    MidiEvent event;
    const char* bytes;  // without the delta
  };
  // Tempo is kept from 1 to 0xFFFFFF, and bend from 0 to 16383 (7F 7F). The numerator is kept to
  // one byte. The denominator is written as its power of two, so 1 becomes 00 and 16 becomes 04.
  // Channel, controller and value are clamped as in the note cases.
  const std::vector<Case> cases{
      {"tempo 0", midiTempo(0, 0), "FF 51 03 00 00 01"},
      {"tempo above 24 bits", midiTempo(0, 0x2000000), "FF 51 03 FF FF FF"},
      {"bend below 0", midiPitchBend(0, 0, -5), "E0 00 00"},
      {"bend above 14 bits", midiPitchBend(0, 0, 20000), "E0 7F 7F"},
      {"numerator above a byte, denominator 1", midiTimeSignature(0, 300, 1), "FF 58 04 FF 00 18 08"},
      {"denominator 16", midiTimeSignature(0, 5, 16), "FF 58 04 05 04 18 08"},
      {"controller data above 127, channel 16", midiControlChange(0, 16, 200, -1), "BF 7F 00"},
  };
  for (const Case& c : cases) {
    const MidiBytesResult result = writeSmfFormat1Events(96, {{c.event}});
    ASSERT_TRUE(result.bytes) << c.name;
    // Offset 23 skips the 22 header bytes and the one-byte 00 delta before the event.
    const std::string body = hexBytesUpper(ByteView(*result.bytes).subspan(23));
    EXPECT_EQ(body, std::string(c.bytes) + " 00 FF 2F 00") << c.name;
  }
}

// Unlike the note writers, a note-off listed after a note-on at the same tick
// stays after it: the caller decides the order within a tick.
TEST(SmfFormat1Events, EventsAtOneTickKeepTheCallersOrder) {
  const MidiBytesResult result = writeSmfFormat1Events(
      96, {{midiNoteOn(5, 0, 64, 80), midiNoteOff(5, 0, 64, 0), midiProgramChange(0, 0, 1)}});
  ASSERT_TRUE(result.bytes);
  // The program change at tick 0 is listed last but written first, so events are sorted by tick
  // while ties keep the caller's order.
  EXPECT_EQ(hexBytesUpper(ByteView(*result.bytes).subspan(22)), "00 C0 01 05 90 40 50 00 80 40 00 00 FF 2F 00");
  EXPECT_EQ(writeSmfFormat1Events(96, {{midiTempo(-1, 500000)}}).error, kVariableLengthQuantityError);
}

TEST(SmfValidator, ChecksInOrder) {
  // The others are derived from this valid 26-byte file, so each one breaks exactly one marker.
  const Bytes empty = *writeSmfFormat0(0, {}).bytes;
  Bytes shortHeader = bytesOf("MThd");
  shortHeader.resize(21, 0);
  Bytes noHeader = empty;
  noHeader[0] = 'X';
  Bytes noTrack = empty;
  // Byte 17 is the "k" of "MTrk", which starts at offset 14.
  noTrack[14 + 3] = 'x';
  Bytes cutEndOfTrack(empty.begin(), empty.end() - 1);  // FF 2F needs its third byte
  // The inserted zero keeps the length at 26 and pushes MTrk to offset 15, so only the
  // end-of-track check can fail.
  cutEndOfTrack.insert(cutEndOfTrack.begin() + 14, 0x00);
  // A 20-byte header followed by "xxMTrkxxxx" puts MTrk at offset 22 with filler around it.
  // Passing shows that the validator looks for the markers rather than parsing chunk structure.
  Bytes trackAnywhere = bytesOf("MThd");
  trackAnywhere.resize(20, 0);
  for (std::uint8_t b : bytesOf("xxMTrkxxxx")) trackAnywhere.push_back(b);
  trackAnywhere.insert(trackAnywhere.end(), {0xFF, 0x2F, 0x00});
  struct Case {
    const char* name;
    Bytes bytes;
    bool valid;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"21 bytes starting with MThd", shortHeader, false, "too short for SMF"},
      {"no MThd", noHeader, false, "missing MThd"},
      {"no MTrk", noTrack, false, "missing MTrk"},
      {"FF 2F at the very end", cutEndOfTrack, false, "missing end-of-track"},
      {"MTrk and FF 2F 00 anywhere", trackAnywhere, true, "MThd/MTrk/end-of-track present"},
      {"empty format 0 file", empty, true, "MThd/MTrk/end-of-track present"},
  };
  for (const Case& c : cases) {
    const SmfValidation validation = validateSmf(c.bytes);
    EXPECT_EQ(validation.valid, c.valid) << c.name;
    EXPECT_EQ(validation.reason, c.reason) << c.name;
  }
}

TEST(SmfValidator, JsonKeepsFieldOrder) {
  // An empty input fails the length check first, and the JSON lists "valid" before "reason".
  EXPECT_EQ(jsonText(toJson(validateSmf({})), 0), R"({"valid":false,"reason":"too short for SMF"})");
}

}  // namespace
}  // namespace vexmoor
