/*
 * Finds SysEx frames in a byte buffer and judges each one as a voice frame by its Yamaha ID byte,
 * its F7 end, the marker text, a byte count that matches the body, and its checksum.
 * parseVoiceFrames walks from each F0 to the next F7, recording each frame's offset, length and
 * acceptance along with running counts. validateVoiceFrame runs the same checks on one frame. It
 * then feeds the frame back through the parser to confirm it reads as exactly one accepted frame,
 * and lists a text blocker for each failed check.
 */
#include "vexmoor/sysex/voice_frame.hpp"

#include <algorithm>

#include "vexmoor/sysex/yamaha_checksum.hpp"

namespace vexmoor {
namespace {

constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
constexpr std::uint8_t kYamahaId = 0x43;
constexpr std::uint8_t kVoiceFormatNumber = 0x7A;
constexpr std::size_t kFrameOverhead = 8;  // F0 43 0n 7A, two count bytes, checksum, F7

bool contains(ByteView bytes, std::string_view text) {
  // Matches raw bytes against each char's unsigned value, so the text is found anywhere in the
  // frame, including the header and checksum bytes.
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end(), [](std::uint8_t actual, char expected) {
           return actual == static_cast<std::uint8_t>(expected);
         }) != bytes.end();
}

// Either spelling of the marker counts: frames from other tools use one space.
bool hasMarker(ByteView frame) { return contains(frame, kVoiceFormatMarker) || contains(frame, "LM 8101VC"); }

bool byteCountMatches(ByteView frame) {
  if (frame.size() < kFrameOverhead || frame[3] != kVoiceFormatNumber) return false;
  // The two 7-bit count bytes are read high first. For example, 0x03, 0x4A gives 3*128+74 = 458,
  // so the frame must be 466 bytes long. The size check above also keeps frame[5] in range.
  const std::size_t count = static_cast<std::size_t>(frame[4] & 0x7F) * 128 + (frame[5] & 0x7F);
  return count == frame.size() - kFrameOverhead;
}

// The checksum covers the body only: from offset 6 up to the checksum byte.
bool checksumMatches(ByteView frame) {
  // The span ends at size-2, which is the checksum byte, and leaves out the F7.
  return frame.size() >= kFrameOverhead && hasValidChecksum(frame.subspan(6, frame.size() - 7));
}

}  // namespace

BankParse parseVoiceFrames(ByteView bytes) {
  BankParse parse;
  std::size_t position = 0;
  while (position < bytes.size()) {
    if (bytes[position] != kSysexStart) {
      ++position;
      continue;
    }
    const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(position) + 1, bytes.end(), kSysexEnd);
    // A missing closing F7 ends the scan, and the trailing partial frame is not recorded.
    if (end == bytes.end()) break;  // unterminated frame
    const std::size_t length = static_cast<std::size_t>(end - bytes.begin()) - position + 1;
    const ByteView frame = bytes.subspan(position, length);
    const bool checksumValid = checksumMatches(frame);
    const bool accepted = frame[1] == kYamahaId && frame.back() == kSysexEnd && hasMarker(frame) &&
                          byteCountMatches(frame) && checksumValid;
    parse.frames.push_back({position, length, accepted});
    ++parse.frameCount;
    if (accepted) ++parse.parserValidCount;
    // A frame rejected for other reasons still counts here, so checksumValidCount can exceed
    // parserValidCount.
    if (checksumValid) ++parse.checksumValidCount;
    position += length;
  }
  return parse;
}

VoiceFrameCheck validateVoiceFrame(ByteView frame) {
  VoiceFrameCheck check;
  check.validYamahaFrame = frame.size() >= kFrameOverhead && frame[0] == kSysexStart && frame[1] == kYamahaId &&
                           frame.back() == kSysexEnd;
  check.markerValid = hasMarker(frame);
  check.byteCountValid = byteCountMatches(frame);
  check.checksumValid = checksumMatches(frame);
  const BankParse parse = parseVoiceFrames(frame);
  // An F7 inside the body would end the first frame early, and bytes after the final F7 would lie
  // outside its length; either case fails this roundtrip.
  check.parserRoundtripValid = parse.frames.size() == 1 && parse.frames[0].offset == 0 &&
                               parse.frames[0].length == frame.size() && parse.parserValidCount == 1;

  if (!check.validYamahaFrame) check.blockers.push_back("not a valid Yamaha F0 43 ... F7 frame");
  if (!check.markerValid) check.blockers.push_back("LM 8101VC marker missing");
  if (!check.byteCountValid) check.blockers.push_back("Yamaha byte count does not match frame body length");
  if (!check.checksumValid) check.blockers.push_back("Yamaha checksum invalid");
  if (!check.parserRoundtripValid) check.blockers.push_back("roundtrip parser did not accept exactly one frame");
  check.accepted = check.blockers.empty();
  return check;
}

}  // namespace vexmoor
