/*
 * Tests the voice-bank exporter end to end. exportVoiceBank turns a native bank into a result with
 * a status, message, warnings, the frame bytes, a manifest and debug records. The later helpers
 * turn that result into log lines, file names and the files of an export package. Most tests build
 * a bank from the fixture, set chosen slot modes or cut the file short, then compare counts,
 * histograms, exact JSON text and key order. Banks that are written are also read back by
 * expectReadableBank, so every produced frame must pass the external checker and this library's
 * own parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/check_syx.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/json_keys.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/common/sha256.hpp"
#include "vexmoor/sysex/voice_export.hpp"
#include "vexmoor/sysex/voice_export_files.hpp"
#include "vexmoor/sysex/voice_export_log.hpp"
#include "vexmoor/sysex/voice_frame.hpp"
#include "vexmoor/sysex/voice_names.hpp"

namespace vexmoor {
namespace {

using testing::kFullVoiceBankSize;
using testing::voiceBank;
using testing::voiceSlotOffset;
using testing::withSlotMode;

// Every result's warnings start with these three lines; withWarning appends the one extra warning
// that a partial, blocked or unsupported result adds.
const std::vector<std::string> kStandardWarnings = {"ZI2DA77-safe voice export.",
                                                    "Experimental Yamaha native voice-bank reconstruction.",
                                                    "Native 160-byte direct voice SysEx export remains blocked."};

std::vector<std::string> withWarning(const std::string& warning) {
  std::vector<std::string> warnings = kStandardWarnings;
  warnings.push_back(warning);
  return warnings;
}

using testing::keysOf;

// Every bank the exporter produces must read back with the mido checker and
// with our own parser, frame for frame.
void expectReadableBank(const Bytes& bank, std::size_t frames) {
  // An ASSERT here returns from this helper only, not from the calling test, so the caller's later
  // checks still run after a failed read.
  const auto check = testing::checkSyxBytes(bank);
  ASSERT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.read["frameCount"], frames);
  // Requiring all three counts to equal the frame count means each frame passed both the parser
  // and its checksum.
  const BankParse parse = parseVoiceFrames(bank);
  EXPECT_EQ(parse.frameCount, frames);
  EXPECT_EQ(parse.parserValidCount, frames);
  EXPECT_EQ(parse.checksumValidCount, frames);
}

// The sysex name drops the directory and replaces the last extension with .syx. The manifest name
// appends .manifest.json to that name.
TEST(VoiceExport, AllModeFiveBankIsASuccess) {
  const VoiceExportResult r = exportVoiceBank("DISK/BANK.T01", voiceBank(5));
  EXPECT_EQ(r.status, VoiceExportStatus::success);
  EXPECT_EQ(r.message, "Voice SysEx exported: 64 slots scanned, all exportable frames written.");
  EXPECT_EQ(r.sourceFile, "DISK/BANK.T01");
  EXPECT_EQ(r.sourceFileBasename, "BANK.T01");
  EXPECT_EQ(r.headerType, "SY1 ALL");
  EXPECT_EQ(r.sysexFileName, "BANK.syx");
  EXPECT_EQ(r.manifestFileName, "BANK.syx.manifest.json");
  EXPECT_EQ(r.confidence, "medium");
  EXPECT_EQ(r.framesWritten, 64u);
  EXPECT_EQ(r.slotsSkipped, 0u);
  EXPECT_TRUE(r.skippedModes.empty());
  EXPECT_EQ(r.checksumValidCount, 64u);
  EXPECT_EQ(r.parserValidCount, 64u);
  EXPECT_EQ(r.warnings, kStandardWarnings);

  ASSERT_TRUE(r.sysexBytes);
  const Bytes& bank = *r.sysexBytes;
  // Every slot has mode 5, so all 64 frames are written at 221 bytes each: 64 × 221 = 14144.
  ASSERT_EQ(bank.size(), 14144u);
  EXPECT_EQ(Bytes(bank.begin(), bank.begin() + 221), testing::modeFiveSlotZeroFrame());
  // Later frames carry their slot index at body byte 25 and their own checksum.
  EXPECT_EQ(bank[40 * 221 + 6 + 25], 40);
  // Slot 0 holds 0 at that body byte and slot 40 holds 40, so the body sum grows by 40 and the
  // checksum falls by 40 modulo 128: (0x6F + 128 − 40) mod 128 = 71.
  EXPECT_EQ(bank[40 * 221 + 219], (0x6F + 128 - 40) % 128);
  expectReadableBank(bank, 64);

  const Json manifest = toJson(r.manifest);
  EXPECT_EQ(manifest["frameCount"], 64);
  EXPECT_EQ(manifest["modeHistogram"], Json::parse(R"({"5:1AWM poly": 64})"));
  EXPECT_EQ(manifest["frameSizeHistogram"], Json::parse(R"({"221": 64})"));
  EXPECT_EQ(manifest["skippedModes"], Json::array());
  EXPECT_EQ(manifest["skippedModeHistogram"], Json::object());
  EXPECT_EQ(manifest["sha256"], sha256Hex(bank));
  // A successful manifest has no warning key. The key order below is part of the output and is
  // checked as a list.
  EXPECT_FALSE(manifest.contains("warning"));
  EXPECT_EQ(keysOf(manifest),
            (std::vector<std::string>{"sourceFileBasename", "headerType", "frameCount", "skippedSlots", "skippedModes",
                                      "skippedModeHistogram", "modeHistogram", "frameSizeHistogram",
                                      "checksumValidCount", "parserValidCount", "sha256", "exporter",
                                      "outputFileName", "skippedSlotDetails"}));

  // The debug text ends with the last guard line and no newline.
  EXPECT_EQ(r.debugText,
            "ZI2DA77-safe Voice SysEx Export\n"
            "Source: DISK/BANK.T01\n"
            "Status: success\n"
            "Message: Voice SysEx exported: 64 slots scanned, all exportable frames written.\n"
            "Header: SY1 ALL\n"
            "Output: BANK.syx\n"
            "Manifest: BANK.syx.manifest.json\n"
            "Frames written: 64\n"
            "Slots skipped: 0\n"
            "Skipped modes: none\n"
            "Checksum valid: 64/64\n"
            "Parser valid: 64/64\n"
            "SHA256: " + sha256Hex(bank) + "\n"
            "\n"
            "Warnings:\n"
            "- ZI2DA77-safe voice export.\n"
            "- Experimental Yamaha native voice-bank reconstruction.\n"
            "- Native 160-byte direct voice SysEx export remains blocked.\n"
            "\n"
            "Native160 direct export guard:\n"
            "- shared-core/sysex-exporter exports only byte-exact embedded Yamaha F0 43 ... F7 frames for product paths\n"
            "- 16x160/native160 direct VCED/AVCED/VMEM/ACED wrapping remains blocked\n"
            "- Product voice SysEx export routes only through the ZI2DA77-safe product helper; analyzer previews "
            "remain ignored");
}

// Mode 7's body is 576 bytes, and each frame adds eight bytes around it (six header bytes, the
// checksum and the end byte), so each frame is 584 bytes.
TEST(VoiceExport, SynAllHeaderConvertsTheSameWay) {
  const VoiceExportResult r = exportVoiceBank("BANK.J01", voiceBank(7, "SY1 SYNALL"));
  EXPECT_EQ(r.status, VoiceExportStatus::success);
  EXPECT_EQ(r.headerType, "SY1 SYNALL");
  ASSERT_TRUE(r.sysexBytes);
  EXPECT_EQ(r.sysexBytes->size(), 64u * 584);
  expectReadableBank(*r.sysexBytes, 64);
}

// A zero-length mode skips only its own slot and makes the result partial; 63 frames × 221 = 13923
// bytes remain.
TEST(VoiceExport, ZeroLengthModeSlotIsSkippedAsPartial) {
  const VoiceExportResult r = exportVoiceBank("DISK/VOICE.T01", withSlotMode(voiceBank(5), 3, 0));
  EXPECT_EQ(r.status, VoiceExportStatus::partial);
  EXPECT_EQ(r.message, "Export completed with warnings: unsupported voice slot modes were skipped.");
  EXPECT_EQ(r.warnings, withWarning("Export completed with warnings: unsupported voice slot modes were skipped."));
  EXPECT_EQ(r.framesWritten, 63u);
  EXPECT_EQ(r.slotsSkipped, 1u);
  EXPECT_EQ(r.skippedModes, std::vector<std::string>{"0"});
  ASSERT_TRUE(r.sysexBytes);
  EXPECT_EQ(r.sysexBytes->size(), 13923u);
  expectReadableBank(*r.sysexBytes, 63);

  // modeHistogram counts skipped slots too and lists mode 5 before mode 0, so its keys are not
  // sorted by number. nativeOffset 10352 is slot 3's start.
  EXPECT_EQ(jsonText(toJson(r.manifest), 2),
            R"({
  "sourceFileBasename": "VOICE.T01",
  "headerType": "SY1 ALL",
  "frameCount": 63,
  "skippedSlots": 1,
  "skippedModes": [
    "0"
  ],
  "skippedModeHistogram": {
    "0": 1
  },
  "modeHistogram": {
    "5:1AWM poly": 63,
    "0:1AFM mono": 1
  },
  "frameSizeHistogram": {
    "221": 63
  },
  "checksumValidCount": 63,
  "parserValidCount": 63,
  "sha256": ")" + sha256Hex(*r.sysexBytes) +
                R"(",
  "exporter": "zi2da77-safe",
  "warning": "Export completed with warnings: unsupported voice slot modes were skipped.",
  "outputFileName": "VOICE.syx",
  "skippedSlotDetails": [
    {
      "slotIndex": 3,
      "nativeOffset": 10352,
      "mode": 0,
      "modeLabel": "1AFM mono",
      "reason": "zero-length mode in ZI2DA77 table; debug output is intentionally blocked"
    }
  ]
})");
  const Json debug = toJson(r.debugJson);
  EXPECT_EQ(debug["blockers"],
            Json::array({"zero-length mode in ZI2DA77 table; debug output is intentionally blocked"}));
  // The debug record repeats the manifest's skipped-slot details, so both must change together.
  EXPECT_EQ(debug["skippedSlots"], toJson(r.manifest)["skippedSlotDetails"]);
}

// Modes are slot % 11, so modes 0 to 8 appear six times each and modes 9 and 10 five times each
// (64 = 5 × 11 + 9). The six slots each of modes 0 and 2 are skipped, giving 12 skipped and 52
// written.
TEST(VoiceExport, EveryModeConvertsAndLongBodiesRepeatTheSlot) {
  Bytes bank = voiceBank(0);
  for (std::size_t slot = 0; slot < 64; ++slot) bank = withSlotMode(bank, slot, static_cast<int>(slot % 11));
  // Slot 1 (mode 1, body 824) is longer than its 720 native bytes; give it a
  // pattern with top bits set.
  const std::size_t slot1 = voiceSlotOffset(1);
  for (std::size_t k = 1; k < 720; ++k) bank[slot1 + k] = static_cast<std::uint8_t>(k * 7 + 3);

  const VoiceExportResult r = exportVoiceBank("ALL.T02", bank);
  EXPECT_EQ(r.status, VoiceExportStatus::partial);
  EXPECT_EQ(r.framesWritten, 52u);
  EXPECT_EQ(r.slotsSkipped, 12u);
  EXPECT_EQ(r.skippedModes, (std::vector<std::string>{"0", "2"}));
  // Frame size is body length plus eight. Modes 1 and 4 both have 824-byte bodies, so their twelve
  // frames share size 832, and mode 9's 1066-byte body gives 1074.
  const Json manifest = toJson(r.manifest);
  // Numeric order, not text order: "1074" comes last.
  EXPECT_EQ(jsonText(manifest["frameSizeHistogram"], 0),
            R"({"221":6,"342":6,"466":6,"584":6,"587":6,"588":5,"832":12,"1074":5})");
  // Every mode key is listed, including the skipped modes 0 and 2, each with its label.
  EXPECT_EQ(keysOf(manifest["modeHistogram"]),
            (std::vector<std::string>{"0:1AFM mono", "1:2AFM mono", "2:4AFM mono", "3:1AFM poly", "4:2AFM poly",
                                      "5:1AWM poly", "6:2AWM poly", "7:4AWM poly", "8:1AFM + 1AWM", "9:2AFM + 2AWM",
                                      "10:Drum Set"}));
  ASSERT_TRUE(r.sysexBytes);
  expectReadableBank(*r.sysexBytes, 52);

  // Slot 0 is skipped, so slot 1's frame comes first.
  const Bytes& frames = *r.sysexBytes;
  ASSERT_GE(frames.size(), 832u);
  // Frame bytes 4 and 5 hold the body length in two 7-bit parts: 6 × 128 + 56 = 824.
  EXPECT_EQ(frames[4], 0x06);
  EXPECT_EQ(frames[5], 0x38);
  const std::size_t body = 6;
  // Body positions 10 to 823 take the slot's native bytes from its start, with top bits cleared.
  // After 720 bytes they wrap back to the slot start, so j = 720 reads native offset 0 again.
  // Positions 25 to 27 are overwritten and checked below.
  for (std::size_t j = 0; j < 814; ++j) {
    const std::size_t position = 10 + j;
    if (position >= 25 && position <= 27) continue;
    ASSERT_EQ(frames[body + position], bank[slot1 + j % 720] & 0x7F) << j;
  }
  EXPECT_EQ(frames[body + 25], 1);   // slot index
  EXPECT_EQ(frames[body + 26], 1);   // mode
  EXPECT_EQ(frames[body + 27], 46);  // (824 - 10) AND 7F
}

// An unknown mode blocks the whole bank instead of being skipped. No bytes are returned, though
// framesWritten still counts the 63 frames built. The message and the warning word the same reason
// differently.
TEST(VoiceExport, UnknownModeBlocksTheWholeBank) {
  const VoiceExportResult r = exportVoiceBank("VOICE.T01", withSlotMode(voiceBank(5), 3, 11));
  EXPECT_EQ(r.status, VoiceExportStatus::blocked);
  EXPECT_EQ(r.message, "Voice SysEx export blocked: slot 3 has a missing or unknown mode byte (11).");
  EXPECT_EQ(r.warnings, withWarning("Bank blocked: slot 3 has a missing or unknown mode byte (11)."));
  EXPECT_FALSE(r.sysexBytes);
  EXPECT_EQ(r.framesWritten, 63u);  // counted, but not written as a bank
  const Json manifest = toJson(r.manifest);
  EXPECT_EQ(manifest["warning"], "Bank blocked: slot 3 has a missing or unknown mode byte (11).");
  EXPECT_EQ(jsonText(manifest["modeHistogram"], 0), R"({"5:1AWM poly":63,"11:unknown":1})");
  // The unknown mode has no label, so its detail omits modeLabel, and the histogram names it
  // "11:unknown".
  EXPECT_EQ(jsonText(manifest["skippedSlotDetails"], 0),
            R"([{"slotIndex":3,"nativeOffset":10352,"mode":11,)"
            R"("reason":"invalid or missing mode byte; mode has no ZI2DA77 body length mapping"}])");
  EXPECT_EQ(r.skippedModes, std::vector<std::string>{"11"});
}

// A file one byte short leaves slot 63's mode readable but its body out of bounds. That alone
// blocks the bank rather than making it partial.
TEST(VoiceExport, ShortFilesAreBlocked) {
  const VoiceExportResult oneShort =
      exportVoiceBank("VOICE.T01", voiceBank(5, "SY1 ALL", kFullVoiceBankSize - 1));
  EXPECT_EQ(oneShort.status, VoiceExportStatus::blocked);
  EXPECT_FALSE(oneShort.sysexBytes);
  EXPECT_EQ(jsonText(toJson(oneShort.manifest)["skippedSlotDetails"], 0),
            R"([{"slotIndex":63,"nativeOffset":63648,"mode":5,"modeLabel":"1AWM poly",)"
            R"("reason":"native slot extends beyond file bounds"}])");

  // Header only: no slot has a mode byte.
  const VoiceExportResult headerOnly = exportVoiceBank("VOICE.T01", voiceBank(5, "SY1 ALL", 8192));
  EXPECT_EQ(headerOnly.status, VoiceExportStatus::blocked);
  EXPECT_EQ(headerOnly.framesWritten, 0u);
  EXPECT_EQ(headerOnly.slotsSkipped, 64u);
  // With no mode bytes, every slot is skipped under "missing", and its reason joins all three
  // failures.
  EXPECT_EQ(headerOnly.skippedModes, std::vector<std::string>{"missing"});
  const Json manifest = toJson(headerOnly.manifest);
  EXPECT_EQ(jsonText(manifest["modeHistogram"], 0), R"({"missing":64})");
  EXPECT_EQ(jsonText(manifest["skippedModeHistogram"], 0), R"({"missing":64})");
  EXPECT_EQ(jsonText(manifest["skippedSlotDetails"][0], 0),
            R"({"slotIndex":0,"nativeOffset":8192,"reason":"invalid or missing mode byte; )"
            R"(native slot extends beyond file bounds; mode has no ZI2DA77 body length mapping"})");
  // Nothing is written, so the digest is that of the empty byte sequence.
  EXPECT_EQ(manifest["sha256"], sha256Hex({}));
  // Identical reasons are listed once, so 64 skipped slots give one blocker.
  EXPECT_EQ(toJson(headerOnly.debugJson)["blockers"].size(), 1u);
}

// Every frame that was rebuilt passed its checks in these banks, so the
// message names what did block them: the first slot that blocks the whole
// bank, or the lack of any mode that makes a frame.
TEST(VoiceExport, ABlockedBankNamesWhatBlockedIt) {
  struct Case {
    const char* what;
    Bytes bank;
    std::string reason;
  };
  // The fourth case shows that the earliest blocking slot is named: slot 3's unknown mode wins
  // over slot 63 running past the end. The last case has only zero-length modes, so no single slot
  // is named.
  const Case cases[] = {
      {"unknown mode", withSlotMode(voiceBank(5), 3, 11), "slot 3 has a missing or unknown mode byte (11)"},
      {"one byte short", voiceBank(5, "SY1 ALL", kFullVoiceBankSize - 1), "slot 63 extends past the end of the file"},
      {"header only", voiceBank(5, "SY1 ALL", 8192), "slot 0 extends past the end of the file"},
      {"unknown mode before a short end", withSlotMode(voiceBank(5, "SY1 ALL", kFullVoiceBankSize - 1), 3, 200),
       "slot 3 has a missing or unknown mode byte (200)"},
      {"only modes without a frame", withSlotMode(voiceBank(0), 9, 2),
       "no slot has a mode that can be written as a TG77-safe frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VoiceExportResult r = exportVoiceBank("VOICE.T01", c.bank);
    EXPECT_EQ(r.status, VoiceExportStatus::blocked);
    EXPECT_FALSE(r.sysexBytes);
    // Blocked banks still report each built frame as checksum-valid, one for one.
    EXPECT_EQ(r.checksumValidCount, r.framesWritten);
    const std::string message = "Voice SysEx export blocked: " + c.reason + ".";
    EXPECT_EQ(r.message, message);
    EXPECT_EQ(r.debugJson.message, message);
    EXPECT_EQ(r.warnings, withWarning("Bank blocked: " + c.reason + "."));
    EXPECT_NE(r.debugText.find("\nMessage: " + message + "\n"), std::string::npos);
    // The generic blocked text from voiceExportMessage must not appear when a specific reason is
    // known.
    EXPECT_EQ(r.debugText.find("did not pass"), std::string::npos);
  }
}

TEST(VoiceExport, SkippedModesAreInNumericOrderWithMissingLast) {
  // A bank cut inside slot 60: slots 61 to 63 have no mode byte.
  Bytes bank = voiceBank(5, "SY1 ALL", voiceSlotOffset(61) - 100);
  // Slot 61 starts at 60896, so this bank ends at 60796, inside slot 60 (which starts at 59520 and
  // needs 1376 bytes). Slot 60 keeps mode 5 but is skipped for bounds, which is why "5" is among
  // the skipped modes.
  bank = withSlotMode(bank, 0, 100);
  bank = withSlotMode(bank, 1, 12);
  bank = withSlotMode(bank, 2, 12);
  bank = withSlotMode(bank, 3, 2);
  const VoiceExportResult r = exportVoiceBank("CUT.T01", bank);
  EXPECT_EQ(r.status, VoiceExportStatus::blocked);
  // Skipped modes are distinct and sorted by number, with "missing" after all numbers; 12 appears
  // once even though two slots have it.
  EXPECT_EQ(r.skippedModes, (std::vector<std::string>{"2", "5", "12", "100", "missing"}));
  const Json manifest = toJson(r.manifest);
  // The histogram counts slots: 2 for mode 12 and 3 for the three missing mode bytes.
  EXPECT_EQ(jsonText(manifest["skippedModeHistogram"], 0), R"({"2":1,"5":1,"12":2,"100":1,"missing":3})");
  // Distinct reasons in order of first occurrence.
  EXPECT_EQ(toJson(r.debugJson)["blockers"],
            Json::array({"invalid or missing mode byte; mode has no ZI2DA77 body length mapping",
                         "zero-length mode in ZI2DA77 table; debug output is intentionally blocked",
                         "native slot extends beyond file bounds",
                         "invalid or missing mode byte; native slot extends beyond file bounds; "
                         "mode has no ZI2DA77 body length mapping"}));
}

// Every slot here has mode 0 or 2, so nothing can be written; with zero frames the status is
// blocked, not partial.
TEST(VoiceExport, OnlyZeroLengthModesIsBlockedNotPartial) {
  Bytes bank = voiceBank(0);
  for (std::size_t slot = 0; slot < 64; slot += 2) bank = withSlotMode(bank, slot, 2);
  const VoiceExportResult r = exportVoiceBank("ZERO.T01", bank);
  EXPECT_EQ(r.status, VoiceExportStatus::blocked);
  EXPECT_FALSE(r.sysexBytes);
  EXPECT_EQ(r.skippedModes, (std::vector<std::string>{"0", "2"}));
}

// Slot 10's bytes after its mode byte are all 0xFF. They come out as 0x7F, while the mode byte 5
// stays at body position 10. Body position 212 is the last of the 213 body bytes, and frame 10
// starts at 10 × 221.
TEST(VoiceExport, TopBitsOfNativeBytesAreCleared) {
  Bytes bank = voiceBank(5);
  const std::size_t slot = voiceSlotOffset(10);
  for (std::size_t k = 1; k < 720; ++k) bank[slot + k] = 0xFF;
  const VoiceExportResult r = exportVoiceBank("HIGH.T01", bank);
  ASSERT_EQ(r.status, VoiceExportStatus::success);
  const std::size_t body = 10 * 221 + 6;
  EXPECT_EQ((*r.sysexBytes)[body + 10], 5);
  EXPECT_EQ((*r.sysexBytes)[body + 11], 0x7F);
  EXPECT_EQ((*r.sysexBytes)[body + 212], 0x7F);
  // The checksums are computed on the cleared bytes, so all 64 frames still read back.
  expectReadableBank(*r.sysexBytes, 64);
}

// Lower-case header text is unsupported: nothing is converted and the manifest omits headerType.
TEST(VoiceExport, UnsupportedHeaderConvertsNothing) {
  const VoiceExportResult r = exportVoiceBank("NOTES.T01", Bytes{'s', 'y', '1', ' ', 'a', 'l', 'l'});
  EXPECT_EQ(r.status, VoiceExportStatus::unsupported);
  EXPECT_EQ(r.message,
            "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.");
  EXPECT_EQ(r.warnings, withWarning("Supported headers: SY1 ALL / SY1 SYNALL."));
  EXPECT_FALSE(r.headerType);
  EXPECT_FALSE(r.sysexBytes);
  EXPECT_EQ(r.framesWritten, 0u);
  EXPECT_EQ(r.slotsSkipped, 0u);

  const Json manifest = toJson(r.manifest);
  EXPECT_FALSE(manifest.contains("headerType"));
  EXPECT_EQ(manifest["modeHistogram"], Json::object());
  EXPECT_EQ(manifest["sha256"], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(manifest["warning"], "Supported headers: SY1 ALL / SY1 SYNALL.");

  const Json debug = toJson(r.debugJson);
  // These are the debug record's keys in output order; unlike the manifest, the record also holds
  // blockers, warnings and the guard record.
  EXPECT_EQ(keysOf(debug),
            (std::vector<std::string>{"exporter", "status", "message", "sourceFile", "sourceFileBasename",
                                      "outputFileName", "manifestFileName", "frameCount", "skippedSlots",
                                      "skippedModes", "modeHistogram", "frameSizeHistogram", "checksumValidCount",
                                      "parserValidCount", "sha256", "blockers", "warnings", "guard"}));
  EXPECT_EQ(debug["blockers"], Json::array({"unsupported header: expected SY1 ALL or SY1 SYNALL at file start"}));
  EXPECT_EQ(debug["skippedSlots"], Json::array());
  // The guard record reports the unsafe path as unreachable, lists the same guard lines the debug
  // text prints, and gives result blocked even for an unsupported file.
  EXPECT_EQ(jsonText(debug["guard"], 0),
            R"({"unsafeNative160DirectExportReachable":false,"guardedBy":["shared-core/sysex-exporter exports only )"
            R"(byte-exact embedded Yamaha F0 43 ... F7 frames for product paths","16x160/native160 direct )"
            R"(VCED/AVCED/VMEM/ACED wrapping remains blocked","Product voice SysEx export routes only through the )"
            R"(ZI2DA77-safe product helper; analyzer previews remain ignored"],"result":"blocked"})");
  // Zero counts print as 0/0, and an empty skipped-mode list prints as none.
  EXPECT_NE(r.debugText.find("\nHeader: unsupported\n"), std::string::npos);
  EXPECT_NE(r.debugText.find("\nFrames written: 0\nSlots skipped: 0\nSkipped modes: none\n"
                             "Checksum valid: 0/0\nParser valid: 0/0\n"),
            std::string::npos);
}

TEST(VoiceExport, HeaderLookalikesAreUnsupported) {
  for (const char* start : {"SY1 AL", "sy1 all", ""}) {
    const std::string text = start;
    EXPECT_EQ(exportVoiceBank("X.T01", Bytes(text.begin(), text.end())).status, VoiceExportStatus::unsupported) << start;
  }
}

// These are the fixed texts per status. A blocked result with a specific reason uses that reason
// instead of the blocked text, as the earlier blocked-bank test shows.
TEST(VoiceExportMessage, OneTextPerStatus) {
  EXPECT_EQ(voiceExportMessage(VoiceExportStatus::success), "Voice SysEx exported: 64 slots scanned, all exportable frames written.");
  EXPECT_EQ(voiceExportMessage(VoiceExportStatus::partial),
            "Export completed with warnings: unsupported voice slot modes were skipped.");
  EXPECT_EQ(voiceExportMessage(VoiceExportStatus::unsupported),
            "Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.");
  EXPECT_EQ(voiceExportMessage(VoiceExportStatus::blocked),
            "Voice SysEx export blocked: reconstructed frames did not pass checksum/parser validation.");
}

// Each line is prefixed by the source path. The two path lines appear only when paths are given,
// as the second call with no paths shows.
TEST(VoiceExportLog, LinesWithAndWithoutPaths) {
  const VoiceExportResult partial = exportVoiceBank("DISK/VOICE.T01", withSlotMode(voiceBank(5), 3, 0));
  EXPECT_EQ(voiceExportLogLines(partial, "sysex/VOICE.syx", "debug/zi2da77-safe/VOICE.syx.manifest.json"),
            (std::vector<std::string>{
                "DISK/VOICE.T01: Export completed with warnings: unsupported voice slot modes were skipped.",
                "DISK/VOICE.T01: ZI2DA77-safe voice export header=SY1 ALL, frames=63, skippedSlots=1, "
                "skippedModes=0, checksum=63/63, parser=63/63.",
                "DISK/VOICE.T01: Voice SysEx output path: sysex/VOICE.syx",
                "DISK/VOICE.T01: Voice SysEx manifest path: debug/zi2da77-safe/VOICE.syx.manifest.json"}));

  const VoiceExportResult unsupported = exportVoiceBank("A.J01", Bytes{});
  EXPECT_EQ(voiceExportLogLines(unsupported, std::nullopt, std::nullopt),
            (std::vector<std::string>{
                "A.J01: Voice SysEx export is not available for this file. Supported headers: SY1 ALL / SY1 SYNALL.",
                "A.J01: ZI2DA77-safe voice export header=unsupported, frames=0, skippedSlots=0, skippedModes=none, "
                "checksum=0/0, parser=0/0."}));
}

// Both separator kinds split the path, and a trailing separator is ignored. When no part is left,
// the name falls back to "source".
TEST(VoiceNames, BaseName) {
  const std::pair<const char*, const char*> cases[] = {
      {"DISK/SUB/VOICE.T01", "VOICE.T01"}, {"DISK\\SUB\\VOICE.T01", "VOICE.T01"}, {"VOICE.T01", "VOICE.T01"},
      {"DISK/SUB/", "SUB"},                {"//", "source"},                       {"", "source"}};
  for (const auto& [path, base] : cases) EXPECT_EQ(baseName(path), base) << path;
}

// Path separators, the colon and control characters (0x01, 0x1F, 0x7F) become underscores, while
// spaces and other punctuation stay. A name of only dots, or an empty one, becomes "source", but
// leading dots before other text stay.
TEST(VoiceNames, SafeFileStem) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += e;
  const std::pair<std::string, std::string> cases[] = {
      {"VOICE", "VOICE"},
      {"a:b/c\\d", "a_b_c_d"},
      {std::string("t\x01\x1F\x7F", 4) + "x", "t___x"},
      {"my voices ?*", "my voices ?*"},
      {"...", "source"},
      {".", "source"},
      {"", "source"},
      {"..a", "..a"},
      {std::string(90, 'V'), std::string(80, 'V')},
      {eighty + e + e, eighty},  // cut at 80 characters, not 80 bytes
      {std::string(79, 'x') + e + "y", std::string(79, 'x') + e},
  };
  // Length is counted in UTF-8 characters. The last case has 81 characters (79 x, é, y) and is cut
  // to 80, so the two-byte é is kept whole and only y is dropped.
  for (const auto& [text, stem] : cases) EXPECT_EQ(safeFileStem(text), stem) << text;
}

// Only the last extension is removed: "my:bank.v2.T01" keeps ".v2" and its colon becomes an
// underscore. ".T01" and "..." leave nothing usable and fall back to "source.syx". The stem is cut
// to 80 before ".syx" is added.
TEST(VoiceNames, DefaultBankNames) {
  EXPECT_EQ(exportVoiceBank("...", Bytes{}).sysexFileName, "source.syx");
  EXPECT_EQ(exportVoiceBank(".T01", Bytes{}).sysexFileName, "source.syx");
  EXPECT_EQ(exportVoiceBank("A/my:bank.v2.T01", Bytes{}).sysexFileName, "my_bank.v2.syx");
  EXPECT_EQ(exportVoiceBank("NOEXT", Bytes{}).sysexFileName, "NOEXT.syx");
  EXPECT_EQ(exportVoiceBank(std::string(100, 'L') + ".T01", Bytes{}).sysexFileName, std::string(80, 'L') + ".syx");
}

// The first path with a given stem keeps the plain name. A later one with the same stem adds a
// space and its upper-cased extension, and if that is also taken, a _2 suffix. A path with no
// extension goes straight to the suffix.
TEST(VoiceNames, UniqueOutputNamesKeepBanksApart) {
  const auto names = uniqueVoiceOutputNames(
      {"A/VOICE.T01", "B/VOICE.T01", "C/VOICE.T01", "A/VOICE.J01", "D/OTHER.T05", "E/voice.T09", "F/NOEXT", "G/NOEXT"});
  EXPECT_EQ(names.at("A/VOICE.T01"), "VOICE.syx");
  EXPECT_EQ(names.at("B/VOICE.T01"), "VOICE T01.syx");
  EXPECT_EQ(names.at("C/VOICE.T01"), "VOICE T01_2.syx");
  EXPECT_EQ(names.at("A/VOICE.J01"), "VOICE J01.syx");
  EXPECT_EQ(names.at("D/OTHER.T05"), "OTHER.syx");
  // voice.syx would be the same file as VOICE.syx on a case-insensitive disk.
  EXPECT_EQ(names.at("E/voice.T09"), "voice T09.syx");
  EXPECT_EQ(names.at("F/NOEXT"), "NOEXT.syx");
  EXPECT_EQ(names.at("G/NOEXT"), "NOEXT_2.syx");
  EXPECT_EQ(names.size(), 8u);

  // A lower-case extension is upper-cased in the added part, while the stem keeps its case.
  const auto lower = uniqueVoiceOutputNames({"x/bank.t01", "y/bank.t01"});
  EXPECT_EQ(lower.at("y/bank.t01"), "bank T01.syx");
}

TEST(VoiceNames, SideFileNames) {
  const VoiceExportFileNames spaced = voiceExportFileNames("VOICE T01.syx");
  EXPECT_EQ(spaced.manifest, "VOICE T01.syx.manifest.json");
  EXPECT_EQ(spaced.debugJson, "VOICE T01.zi2da77-safe.decode.json");
  EXPECT_EQ(spaced.debugText, "VOICE T01.zi2da77-safe.decode.txt");
  const VoiceExportFileNames upper = voiceExportFileNames("BANK.SYX");
  EXPECT_EQ(upper.manifest, "BANK.SYX.manifest.json");
  EXPECT_EQ(upper.debugJson, "BANK.zi2da77-safe.decode.json");
  EXPECT_EQ(voiceExportFileNames("odd").debugText, "odd.zi2da77-safe.decode.txt");
}

// The package holds four files in a fixed order: debug JSON, debug text, the bank, then the
// manifest. All are named from the given output name rather than from the result's own.
TEST(VoiceExportFiles, PackagePathsAndRenamedRecords) {
  const VoiceExportResult r = exportVoiceBank("B/VOICE.T01", withSlotMode(voiceBank(5), 3, 0));
  const auto files = voiceExportFiles(r, "VOICE T01.syx");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].relativePath, "debug/zi2da77-safe/VOICE T01.zi2da77-safe.decode.json");
  EXPECT_EQ(files[1].relativePath, "debug/zi2da77-safe/VOICE T01.zi2da77-safe.decode.txt");
  EXPECT_EQ(files[2].relativePath, "sysex/VOICE T01.syx");
  EXPECT_EQ(files[3].relativePath, "debug/zi2da77-safe/VOICE T01.syx.manifest.json");

  const std::string debugJson(files[0].content.begin(), files[0].content.end());
  // The debug JSON ends with exactly one newline and is otherwise the two-space indented text of
  // its own parse.
  ASSERT_EQ(debugJson.back(), '\n');
  ASSERT_NE(debugJson[debugJson.size() - 2], '\n');
  const Json debug = Json::parse(debugJson);
  EXPECT_EQ(debug["outputFileName"], "VOICE T01.syx");
  // Inside the written debug record, the manifest name becomes the package-relative path.
  EXPECT_EQ(debug["manifestFileName"], "debug/zi2da77-safe/VOICE T01.syx.manifest.json");
  EXPECT_EQ(keysOf(debug), keysOf(toJson(r.debugJson)));
  EXPECT_EQ(debugJson, jsonText(debug, 2) + "\n");

  const std::string debugText(files[1].content.begin(), files[1].content.end());
  EXPECT_NE(debugText.find("\nOutput: VOICE T01.syx\nManifest: debug/zi2da77-safe/VOICE T01.syx.manifest.json\n"),
            std::string::npos);
  // The debug text file has no final newline, unlike the two JSON files.
  EXPECT_NE(debugText.back(), '\n');

  EXPECT_EQ(files[2].content, *r.sysexBytes);
  const std::string manifestText(files[3].content.begin(), files[3].content.end());
  EXPECT_EQ(manifestText.back(), '\n');
  const Json manifest = Json::parse(manifestText);
  EXPECT_EQ(manifest["outputFileName"], "VOICE T01.syx");
  EXPECT_EQ(keysOf(manifest), keysOf(toJson(r.manifest)));
}

// Without bank bytes only the two debug files are written; unsupported input gives the same two.
TEST(VoiceExportFiles, BlockedBankWritesOnlyTheDebugFiles) {
  const VoiceExportResult r = exportVoiceBank("VOICE.T01", withSlotMode(voiceBank(5), 3, 11));
  const auto files = voiceExportFiles(r, r.sysexFileName);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].relativePath, "debug/zi2da77-safe/VOICE.zi2da77-safe.decode.json");
  EXPECT_EQ(files[1].relativePath, "debug/zi2da77-safe/VOICE.zi2da77-safe.decode.txt");
  EXPECT_EQ(voiceExportFiles(exportVoiceBank("X.T01", Bytes{}), "X.syx").size(), 2u);
}

}  // namespace
}  // namespace vexmoor
