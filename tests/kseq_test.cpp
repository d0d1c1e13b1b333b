/*
 * Tests convertKseqCandidate end to end. Each case builds a synthetic file with kseqFile and
 * converts it. It then either checks the rejection status and exact reason, or reads the MIDI back
 * with the independent checker and compares notes. A success must carry MIDI bytes and no reason,
 * and every rejection checked here must carry a reason and no bytes. The expected notes pin down
 * the event grammar: track starts, short and long deltas and notes, stops, padding and the
 * per-track channel table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/check_midi.hpp"
#include "vexmoor/common/hex.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/midi_writer.hpp"

namespace vexmoor {
namespace {

using testing::checkedNote;
using testing::checkMidiBytes;

// Each count-based rejection reason is the decimal count of unrecognised bytes followed by this
// text, so the cases build it as count plus suffix.
const char* const kUnknownBytes = " unsupported event byte(s) encountered in the Phase 4 subset parser.";

// A candidate file: marker, optional channel table bytes, track data at 0x1000.
Bytes kseqFile(const Bytes& trackData, std::vector<std::pair<std::size_t, std::uint8_t>> channelBytes = {},
               const std::string& marker = "SY1_SEQALL") {
  // The marker overwrites the first bytes and channel-table bytes go to absolute offsets, so every
  // such offset must stay below 4096, where the track data begins.
  Bytes file(0x1000, 0x00);
  std::copy(marker.begin(), marker.end(), file.begin());
  for (const auto& [offset, value] : channelBytes) file[offset] = value;
  file.insert(file.end(), trackData.begin(), trackData.end());
  return file;
}

// The body of the only track, after the header and the track chunk header.
std::string trackBodyHex(const Bytes& midi) { return hexBytesUpper(ByteView(midi).subspan(22)); }

// Converts, expects success, and hands back the notes the independent reader found.
Json convertedNotes(const Bytes& file) {
  // On any failure a null Json comes back, so the caller's comparison fails visibly instead of
  // indexing into missing data.
  const KseqConversionResult result = convertKseqCandidate(file);
  EXPECT_EQ(result.status, KseqStatus::success) << result.reason.value_or("");
  if (!result.midiBytes) return Json();
  EXPECT_FALSE(result.reason);
  const testing::MidiCheck check = checkMidiBytes(*result.midiBytes);
  EXPECT_TRUE(check.ok) << check.problem;
  if (!check.ok) return Json();
  EXPECT_EQ(check.read["format"], 0);
  EXPECT_EQ(check.read["ticksPerQuarter"], 96);
  return check.read["tracks"][0]["notes"];
}

// F0 00 opens track byte 0, whose table entry at 1068 is 5, so the note goes to channel 4. C4 3C
// 64 is note 60 at velocity 100 lasting 16 ticks. In the body, 00 94 3C 64 is the note-on, 10 84
// 3C 00 the note-off 16 ticks later, and 00 FF 2F 00 the end-of-track event.
TEST(KseqConverter, OneNoteWithMappedChannel) {
  const Bytes file = kseqFile({0xF0, 0x00, 0xC4, 0x3C, 0x64, 0xF1}, {{1068, 0x05}});
  const KseqConversionResult result = convertKseqCandidate(file);
  ASSERT_EQ(result.status, KseqStatus::success);
  ASSERT_TRUE(result.midiBytes);
  EXPECT_EQ(trackBodyHex(*result.midiBytes), "00 94 3C 64 10 84 3C 00 00 FF 2F 00");
  EXPECT_EQ(convertedNotes(file),
            Json::array({checkedNote(0, "noteOn", 4, 60, 100), checkedNote(16, "noteOff", 4, 60, 0)}));
}

// The count-based cases show what lies outside the grammar. A 00 at the start or before more
// events is unknown. So is a note, long delta or track start cut off by the end of data. E0, F5,
// F8 and a stray 3C add up to four. The ten-byte text in "marker only" is accepted as a marker,
// since its reason concerns track data instead.
TEST(KseqConverter, Rejections) {
  Bytes shortMarker{'S', 'Y', '1', '_', 'S', 'E', 'Q', 'A', 'L'};
  Bytes midZero = kseqFile({0xF0, 0x00, 0x00, 0xC4, 0x3C, 0x64});
  Bytes longTicks = kseqFile({});
  struct Case {
    const char* name;
    Bytes file;
    KseqStatus status;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"unknown marker", kseqFile({0xC4, 0x3C, 0x64}, {}, "SY1_SEQALX"), KseqStatus::unsupported,
       "No known KSEQ marker candidate found."},
      {"file shorter than the marker", shortMarker, KseqStatus::unsupported, "No known KSEQ marker candidate found."},
      {"empty file", {}, KseqStatus::unsupported, "No known KSEQ marker candidate found."},
      {"exactly 4096 bytes", kseqFile({}), KseqStatus::unsupported,
       "No KSEQ track events found at the expected Phase 4 track-data offset."},
      {"marker only", Bytes{'C', 'O', 'M', '-', 'K', 'S', 'E', 'Q', 'S', 'Y'}, KseqStatus::unsupported,
       "No KSEQ track events found at the expected Phase 4 track-data offset."},
      {"a single 00 at position 0", kseqFile({0x00}), KseqStatus::unsupported, std::string("1") + kUnknownBytes},
      {"00 followed by more events", midZero, KseqStatus::unsupported, std::string("1") + kUnknownBytes},
      {"short note missing a byte at the end", kseqFile({0xF0, 0x00, 0xC4, 0x3C, 0x64, 0xC4, 0x3C}),
       KseqStatus::unsupported, std::string("1") + kUnknownBytes},
      {"long note missing a byte", kseqFile({0xD0, 0x01, 0x3C}), KseqStatus::unsupported,
       std::string("1") + kUnknownBytes},
      {"long delta missing its byte", kseqFile({0xC4, 0x3C, 0x64, 0xA0}), KseqStatus::unsupported,
       std::string("1") + kUnknownBytes},
      {"track start missing its byte", kseqFile({0xC4, 0x3C, 0x64, 0xF0}), KseqStatus::unsupported,
       std::string("1") + kUnknownBytes},
      {"controller, skip and data bytes are not in the grammar",
       kseqFile({0xF0, 0x00, 0xE0, 0xF5, 0xF8, 0x3C, 0xC4, 0x3C, 0x64, 0xF1}), KseqStatus::unsupported,
       std::string("4") + kUnknownBytes},
      {"events but no notes", kseqFile({0xF0, 0x00, 0x85, 0xA1, 0x00, 0xF2, 0xF1}), KseqStatus::unsupported,
       "No note events were found to convert."},
  };
  for (const Case& c : cases) {
    const KseqConversionResult result = convertKseqCandidate(c.file);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.reason.value_or("(none)"), c.reason) << c.name;
    EXPECT_FALSE(result.midiBytes) << c.name;
  }
}

// Bytes after an F1 stop are ignored, and a run of 00 after a note counts as padding rather than
// unknown bytes. Neither file has a track start, and its note lands on channel 0.
TEST(KseqConverter, TrailingDataIgnoredAfterStopOrPadding) {
  const Json expected =
      Json::array({checkedNote(0, "noteOn", 0, 60, 100), checkedNote(16, "noteOff", 0, 60, 0)});
  EXPECT_EQ(convertedNotes(kseqFile({0xC4, 0x3C, 0x64, 0xF1, 0xE0, 0x00, 0x77})), expected);
  EXPECT_EQ(convertedNotes(kseqFile({0xC4, 0x3C, 0x64, 0x00, 0x00, 0x00})), expected);
}

// Traced from these cases: a short note lasts its low nibble times 4 (C1 is 4, C2 is 8). 83 and 90
// are deltas of 3 and 16. A1 85 is 1 × 128 + (0x85 & 0x7F) = 133, so 3 + 133 = 136. D1 02 lasts
// (128 + 2) × 4 = 520. A table entry e in 1..16 gives channel e − 1, so 10 gives 9, and output
// notes are sorted by tick across tracks.
TEST(KseqConverter, GrammarTicksChannelsAndMasks) {
  struct Case {
    const char* name;
    Bytes file;
    Json notes;
  };
  const std::vector<Case> cases{
      {"F0 20 is track 33 on channel 15", kseqFile({0xF0, 0x20, 0xC1, 0x40, 0x50}),
       Json::array({checkedNote(0, "noteOn", 15, 64, 80), checkedNote(4, "noteOff", 15, 64, 0)})},
      {"velocity 0 stays a note-on with velocity 0", kseqFile({0xC2, 0x3C, 0x00}),
       Json::array({checkedNote(0, "noteOn", 0, 60, 0), checkedNote(8, "noteOff", 0, 60, 0)})},
      {"short and long deltas add up; data bytes are masked",
       kseqFile({0x83, 0xA1, 0x85, 0xC1, 0xBC, 0xE4}),
       Json::array({checkedNote(136, "noteOn", 0, 60, 100), checkedNote(140, "noteOff", 0, 60, 0)})},
      {"long note duration", kseqFile({0xD1, 0x02, 0x30, 0x40}),
       Json::array({checkedNote(0, "noteOn", 0, 48, 64), checkedNote(520, "noteOff", 0, 48, 0)})},
      {"F2 ends a track without stopping; F0 resets the tick and takes the mapped channel",
       kseqFile({0x90, 0xC1, 0x3C, 0x64, 0xF2, 0xF0, 0x03, 0xC1, 0x3E, 0x64}, {{1068 + 3, 10}}),
       Json::array({checkedNote(0, "noteOn", 9, 62, 100), checkedNote(4, "noteOff", 9, 62, 0),
                    checkedNote(16, "noteOn", 0, 60, 100), checkedNote(20, "noteOff", 0, 60, 0)})},
      {"channel table entries outside 1..16 fall back to the track number",
       kseqFile({0xF0, 0x01, 0xC1, 0x3C, 0x64, 0xF0, 0x02, 0xC1, 0x3E, 0x64}, {{1069, 0}, {1070, 17}}),
       Json::array({checkedNote(0, "noteOn", 1, 60, 100), checkedNote(0, "noteOn", 2, 62, 100),
                    checkedNote(4, "noteOff", 1, 60, 0), checkedNote(4, "noteOff", 2, 62, 0)})},
      {"a repeated key: the note-off at a tick goes before the new note-on",
       kseqFile({0xC1, 0x3C, 0x64, 0x84, 0xC1, 0x3C, 0x65}),
       Json::array({checkedNote(0, "noteOn", 0, 60, 100), checkedNote(4, "noteOff", 0, 60, 0),
                    checkedNote(4, "noteOn", 0, 60, 101), checkedNote(8, "noteOff", 0, 60, 0)})},
  };
  // SCOPED_TRACE labels failures inside convertedNotes too, whose own EXPECTs carry no case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(convertedNotes(c.file), c.notes);
  }
}

// By the long-delta rule above, each BF 7F adds 31 × 128 + 127 = 4095 ticks. So 65,553 of them
// reach 268,439,535, past 268,435,455, the largest four-byte variable-length value, while 65,552
// would stay below it. The writer's error then comes back as the reason with status failure, not
// unsupported.
TEST(KseqConverter, WriterFailureBecomesFailure) {
  // 65,553 maximal long deltas put the note beyond the largest delta a
  // Standard MIDI File can hold.
  Bytes trackData;
  for (int i = 0; i < 65553; ++i) trackData.insert(trackData.end(), {0xBF, 0x7F});
  trackData.insert(trackData.end(), {0xC1, 0x3C, 0x64});
  const KseqConversionResult result = convertKseqCandidate(kseqFile(trackData));
  EXPECT_EQ(result.status, KseqStatus::failure);
  EXPECT_EQ(result.reason, kVariableLengthQuantityTooLargeError);
  EXPECT_FALSE(result.midiBytes);
}

TEST(KseqConverter, StatusTexts) {
  EXPECT_EQ(nameOf(KseqStatus::success), "success");
  EXPECT_EQ(nameOf(KseqStatus::unsupported), "unsupported");
  EXPECT_EQ(nameOf(KseqStatus::failure), "failure");
}

}  // namespace
}  // namespace vexmoor
