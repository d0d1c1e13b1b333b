/*
 * Checks the low-level readers a voice bank passes through: header detection, the fixed table of
 * 64 native slots and their mode bytes, the mode table of labels and body lengths, the 7-bit
 * checksum, single-frame validation and the walk over a run of frames. Each test feeds hand-made
 * or fixture bytes straight to one reader and compares its result fields, so a failure points at
 * one stage. The frame tests start from the fixture's mode-5 slot-zero frame and change one byte
 * at a time to show which blocker each change trips.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/voice/voice_bank_fixture.hpp"
#include "vexmoor/sysex/voice_bank.hpp"
#include "vexmoor/sysex/voice_frame.hpp"
#include "vexmoor/sysex/voice_modes.hpp"
#include "vexmoor/sysex/yamaha_checksum.hpp"

namespace vexmoor {
namespace {

using testing::kFullVoiceBankSize;
using testing::modeFiveSlotZeroFrame;
using testing::voiceBank;

// Copies the characters of a string as raw bytes, so header or marker text can be fed to the
// readers without a terminator.
Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Joins the blockers with "; " in the order the check lists them, so one string comparison also
// checks their order.
std::string joinedBlockers(const VoiceFrameCheck& check) {
  std::string text;
  for (const std::string& blocker : check.blockers) text += (text.empty() ? "" : "; ") + blocker;
  return text;
}

// Headers are matched as a case-sensitive prefix at offset 0. Extra bytes after the header text
// are ignored, but a leading space, lower case or a shortened text fails. The data start stays
// 8192 in every case, including empty input.
TEST(VoiceBankHeader, RecognisesBothHeadersByteExactly) {
  struct Case {
    std::string start;
    const char* headerType;  // nullptr: unsupported
  };
  const Case cases[] = {
      {"SY1 ALL", "SY1 ALL"},       {"SY1 ALL and more", "SY1 ALL"},
      {"SY1 SYNALL", "SY1 SYNALL"}, {"SY1 SYNALLX", "SY1 SYNALL"},
      {"SY1 AL", nullptr},          {"sy1 all", nullptr},
      {"SY1 SYNAL", nullptr},       {"", nullptr},
      {" SY1 ALL", nullptr},
  };
  for (const Case& c : cases) {
    const VoiceBankHeader header = readVoiceBankHeader(textBytes(c.start));
    EXPECT_EQ(header.dataStartOffset, 8192u);
    if (c.headerType != nullptr) {
      EXPECT_TRUE(header.supported) << c.start;
      EXPECT_EQ(header.headerType, c.headerType) << c.start;
      // Accepted headers carry no reason; rejected ones carry one fixed reason and no header type.
      EXPECT_FALSE(header.reason) << c.start;
    } else {
      EXPECT_FALSE(header.supported) << c.start;
      EXPECT_FALSE(header.headerType) << c.start;
      EXPECT_EQ(header.reason, "unsupported header: expected SY1 ALL or SY1 SYNALL at file start") << c.start;
    }
  }
}

// Slot advances are 720 bytes for slots 0 to 46, 976 for slot 47 and 1376 for slots 48 to 63,
// starting at 8192. Worked: slot 3 is at 8192 + 3 × 720 = 10352, slot 48 at 42032 + 976 = 43008,
// and slot 63 at 43008 + 15 × 1376 = 63648; adding 1376 more ends the full bank.
TEST(VoiceSlots, NativeSizesAndOffsets) {
  const auto slots = readVoiceSlots(voiceBank());
  ASSERT_EQ(slots.size(), 64u);
  const std::pair<std::size_t, std::size_t> offsets[] = {
      {0, 8192}, {1, 8912}, {3, 10352}, {47, 42032}, {48, 43008}, {63, 63648}};
  for (const auto& [index, offset] : offsets) EXPECT_EQ(slots[index].absoluteOffset, offset) << index;
  for (std::size_t i = 0; i < 64; ++i) {
    EXPECT_EQ(slots[i].slotIndex, i);
    EXPECT_EQ(slots[i].expectedAdvance, i < 47 ? 720u : (i == 47 ? 976u : 1376u)) << i;
    EXPECT_EQ(slotAdvance(i), slots[i].expectedAdvance);
  }
  EXPECT_EQ(slots[63].absoluteOffset + slots[63].expectedAdvance, kFullVoiceBankSize);
}

// Each slot's mode byte sits at its start, so a slot can have a readable mode without enough bytes
// for its whole advance.
TEST(VoiceSlots, BoundsAndModeBytesFollowTheFileLength) {
  const auto full = readVoiceSlots(voiceBank(5));
  for (const VoiceSlot& slot : full) {
    EXPECT_TRUE(slot.enoughBytesRemaining) << slot.slotIndex;
    EXPECT_EQ(slot.mode, 5);
    EXPECT_EQ(slot.modeLabel, "1AWM poly");
    EXPECT_TRUE(slot.modeValid);
  }

  // One byte short: slot 63 no longer fits, but its mode byte is still read.
  const auto short1 = readVoiceSlots(voiceBank(5, "SY1 ALL", kFullVoiceBankSize - 1));
  EXPECT_TRUE(short1[62].enoughBytesRemaining);
  EXPECT_FALSE(short1[63].enoughBytesRemaining);
  EXPECT_EQ(short1[63].mode, 5);

  // Header area only: no slot has a mode byte.
  for (const VoiceSlot& slot : readVoiceSlots(voiceBank(5, "SY1 ALL", 8192))) {
    EXPECT_FALSE(slot.mode);
    EXPECT_FALSE(slot.modeLabel);
    EXPECT_FALSE(slot.modeValid);
    EXPECT_FALSE(slot.enoughBytesRemaining);
  }
  // Even empty input yields all 64 slots, so callers can index by slot number without a size
  // check.
  EXPECT_EQ(readVoiceSlots({}).size(), 64u);

  // A mode byte outside the table is still reported as read, but it has no label and is not valid.
  // 0x85 also fails, so the top bit is not masked before the lookup.
  const auto unknown = readVoiceSlots(testing::withSlotMode(voiceBank(5), 2, 11));
  EXPECT_EQ(unknown[2].mode, 11);
  EXPECT_FALSE(unknown[2].modeLabel);
  EXPECT_FALSE(unknown[2].modeValid);
  const auto topBit = readVoiceSlots(testing::withSlotMode(voiceBank(5), 2, 0x85));
  EXPECT_EQ(topBit[2].mode, 0x85);
  EXPECT_FALSE(topBit[2].modeValid);
}

// Modes 0 and 2 have body length 0, which the exporter treats as not writable. Modes outside 0 to
// 10, negative ones included, have neither a label nor a length.
TEST(VoiceModes, TableOfLabelsAndBodyLengths) {
  struct Row {
    int mode;
    const char* label;
    std::size_t bodyLength;
  };
  const Row rows[] = {{0, "1AFM mono", 0},      {1, "2AFM mono", 824},  {2, "4AFM mono", 0},
                      {3, "1AFM poly", 458},    {4, "2AFM poly", 824},  {5, "1AWM poly", 213},
                      {6, "2AWM poly", 334},    {7, "4AWM poly", 576},  {8, "1AFM + 1AWM", 579},
                      {9, "2AFM + 2AWM", 1066}, {10, "Drum Set", 580}};
  for (const Row& row : rows) {
    EXPECT_EQ(modeLabel(row.mode), row.label) << row.mode;
    EXPECT_EQ(modeBodyLength(row.mode), row.bodyLength) << row.mode;
  }
  for (const int mode : {11, 127, 255, -1}) {
    EXPECT_FALSE(modeLabel(mode)) << mode;
    EXPECT_FALSE(modeBodyLength(mode)) << mode;
  }
}

// The checksum is the 7-bit two's complement of the sum of the low 7 bits. Worked: {0x40, 0x40}
// sums to 0x80, whose low 7 bits are 0, giving 0. For 300 bytes of 0x7F the sum is 38100, and
// 38100 mod 128 = 84, so the result is 128 − 84 = 44.
TEST(YamahaChecksum, SevenBitComplementIgnoringTopBits) {
  EXPECT_EQ(yamahaChecksum({}), 0x00);
  EXPECT_EQ(yamahaChecksum(Bytes{0x7F}), 0x01);
  EXPECT_EQ(yamahaChecksum(Bytes{0x80}), 0x00);
  EXPECT_EQ(yamahaChecksum(Bytes{0x40, 0x40}), 0x00);
  EXPECT_EQ(yamahaChecksum(Bytes{0xFF, 0x01}), 0x00);
  EXPECT_EQ(yamahaChecksum(Bytes(300, 0x7F)), (128 - (300 * 127) % 128) % 128);

  // hasValidChecksum treats the last byte as the checksum of all bytes before it. So {0x7F, 0x01}
  // passes, and input of fewer than two bytes fails.
  EXPECT_TRUE(hasValidChecksum(Bytes{0x7F, 0x01}));
  EXPECT_TRUE(hasValidChecksum(Bytes{0x00, 0x00}));
  EXPECT_FALSE(hasValidChecksum(Bytes{0x7F, 0x02}));
  EXPECT_FALSE(hasValidChecksum(Bytes{0x00}));  // needs a byte before the checksum
  EXPECT_FALSE(hasValidChecksum({}));
}

// The 221 bytes are six header bytes, a 213-byte body (the mode-5 body length), the checksum and
// the end byte.
TEST(VoiceFrameCheck, AcceptsTheModeFiveExampleFrame) {
  const Bytes frame = modeFiveSlotZeroFrame();
  ASSERT_EQ(frame.size(), 221u);
  const VoiceFrameCheck check = validateVoiceFrame(frame);
  EXPECT_TRUE(check.validYamahaFrame);
  EXPECT_TRUE(check.markerValid);
  EXPECT_TRUE(check.byteCountValid);
  EXPECT_TRUE(check.checksumValid);
  EXPECT_TRUE(check.parserRoundtripValid);
  EXPECT_TRUE(check.accepted);
  EXPECT_TRUE(check.blockers.empty());
  // The checksum covers the body only, not the six header bytes.
  EXPECT_EQ(yamahaChecksum(ByteView(frame).subspan(6, 213)), 0x6F);
}

// Blockers come in a fixed order: frame shape, marker, byte count, checksum, roundtrip. Each case
// changes one thing, so its blocker list shows what each check depends on.
TEST(VoiceFrameCheck, EachPartFailsOnItsOwn) {
  struct Case {
    const char* what;
    Bytes frame;
    const char* blockers;
  };
  Bytes changedBody = modeFiveSlotZeroFrame();
  changedBody[40] = 0x12;
  Bytes oneSpaceMarker = modeFiveSlotZeroFrame();
  // No marker blocker is expected for this case, so the marker check also accepts the shortened
  // spelling.
  oneSpaceMarker.erase(oneSpaceMarker.begin() + 8);  // "LM 8101VC"; count and checksum now off
  Bytes noMarker = modeFiveSlotZeroFrame();
  noMarker[6] = 'X';
  // The checksum is recomputed over the changed body, so that only the marker check fails.
  noMarker[noMarker.size() - 2] = yamahaChecksum(ByteView(noMarker).subspan(6, 213));
  Bytes wrongCount = modeFiveSlotZeroFrame();
  // The stored count 213 = 1 × 128 + 85 is held as 0x01 0x55; writing 0x56 claims 214 bytes.
  wrongCount[5] = 0x56;
  Bytes wrongFormat = modeFiveSlotZeroFrame();
  // Changing the byte at index 3 trips the byte-count blocker, so that check covers this byte
  // along with the two count bytes.
  wrongFormat[3] = 0x7B;
  Bytes otherMaker = modeFiveSlotZeroFrame();
  // A different maker byte fails only the shape check; marker, count and checksum still pass.
  otherMaker[1] = 0x41;
  Bytes unterminated = modeFiveSlotZeroFrame();
  unterminated.back() = 0x00;

  const Case cases[] = {
      {"body byte changed", changedBody, "Yamaha checksum invalid; roundtrip parser did not accept exactly one frame"},
      {"one-space marker", oneSpaceMarker,
       "Yamaha byte count does not match frame body length; Yamaha checksum invalid; "
       "roundtrip parser did not accept exactly one frame"},
      {"no marker", noMarker, "LM 8101VC marker missing; roundtrip parser did not accept exactly one frame"},
      {"wrong count", wrongCount,
       "Yamaha byte count does not match frame body length; roundtrip parser did not accept exactly one frame"},
      {"wrong format number", wrongFormat,
       "Yamaha byte count does not match frame body length; roundtrip parser did not accept exactly one frame"},
      {"other manufacturer", otherMaker,
       "not a valid Yamaha F0 43 ... F7 frame; roundtrip parser did not accept exactly one frame"},
      {"no F7", unterminated,
       "not a valid Yamaha F0 43 ... F7 frame; roundtrip parser did not accept exactly one frame"},
      {"too short", Bytes{0xF0, 0x43, 0xF7},
       "not a valid Yamaha F0 43 ... F7 frame; LM 8101VC marker missing; Yamaha byte count does not match frame "
       "body length; Yamaha checksum invalid; roundtrip parser did not accept exactly one frame"},
      {"empty", Bytes{},
       "not a valid Yamaha F0 43 ... F7 frame; LM 8101VC marker missing; Yamaha byte count does not match frame "
       "body length; Yamaha checksum invalid; roundtrip parser did not accept exactly one frame"},
  };
  for (const Case& c : cases) {
    const VoiceFrameCheck check = validateVoiceFrame(c.frame);
    EXPECT_FALSE(check.accepted) << c.what;
    EXPECT_EQ(joinedBlockers(check), c.blockers) << c.what;
  }
}

TEST(VoiceFrameCheck, OneSpaceMarkerIsAcceptedWhenTheFrameIsConsistent) {
  // A frame written by another tool with "LM 8101VC" and matching count and checksum.
  Bytes body = textBytes("LM 8101VC");
  body.resize(200, 0x11);
  // The body length is split into two 7-bit bytes: 200 = 1 × 128 + 72.
  Bytes frame = {0xF0, 0x43, 0x00, 0x7A, static_cast<std::uint8_t>(body.size() / 128),
                 static_cast<std::uint8_t>(body.size() % 128)};
  frame.insert(frame.end(), body.begin(), body.end());
  frame.push_back(yamahaChecksum(body));
  frame.push_back(0xF7);
  // 200 bytes matches no mode's body length, so acceptance of a single frame does not depend on
  // the mode table.
  EXPECT_TRUE(validateVoiceFrame(frame).accepted);
}

// Frame offsets follow from the layout. The first frame starts after the three leading bytes, at
// 3. The next starts at 3 + 221 = 224. The stray byte moves the third to 224 + 221 + 1 = 446, and
// the fourth starts at 446 + 221 = 667.
TEST(BankParse, WalksFramesAcrossGapsAndCountsChecksumsApart) {
  const Bytes good = modeFiveSlotZeroFrame();
  Bytes otherMaker = good;
  otherMaker[1] = 0x41;  // checksum still valid, frame not accepted
  Bytes badSum = good;
  badSum[30] = 0x01;

  Bytes bytes = {0x00, 0x00, 0x12};  // zeros and a stray byte before the first frame
  bytes.insert(bytes.end(), good.begin(), good.end());
  bytes.insert(bytes.end(), otherMaker.begin(), otherMaker.end());
  bytes.push_back(0x33);
  bytes.insert(bytes.end(), badSum.begin(), badSum.end());
  bytes.insert(bytes.end(), good.begin(), good.end());
  bytes.insert(bytes.end(), {0xF0, 0x43, 0x00});  // unterminated: the walk stops

  const BankParse parse = parseVoiceFrames(bytes);
  // The unterminated tail is not counted. Parser-valid counts only the two good frames, while
  // checksum-valid also counts the other-maker frame, whose body is untouched.
  EXPECT_EQ(parse.frameCount, 4u);
  EXPECT_EQ(parse.parserValidCount, 2u);
  EXPECT_EQ(parse.checksumValidCount, 3u);
  ASSERT_EQ(parse.frames.size(), 4u);
  const std::size_t offsets[] = {3, 224, 446, 667};
  const bool accepted[] = {true, false, false, true};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(parse.frames[i].offset, offsets[i]) << i;
    EXPECT_EQ(parse.frames[i].length, 221u) << i;
    EXPECT_EQ(parse.frames[i].accepted, accepted[i]) << i;
  }
}

TEST(BankParse, EmptyAndFrameless) {
  EXPECT_EQ(parseVoiceFrames({}).frameCount, 0u);
  // An F7 with no F0 before it starts no frame.
  const BankParse noFrames = parseVoiceFrames(Bytes{0x01, 0x02, 0xF7, 0x00});
  EXPECT_EQ(noFrames.frameCount, 0u);
  // F0 F7 counts as a frame that passes neither check, and the trailing lone F0 is not counted.
  const BankParse bare = parseVoiceFrames(Bytes{0xF0, 0xF7, 0xF0});
  EXPECT_EQ(bare.frameCount, 1u);
  EXPECT_EQ(bare.parserValidCount, 0u);
  EXPECT_EQ(bare.checksumValidCount, 0u);
}

}  // namespace
}  // namespace vexmoor
