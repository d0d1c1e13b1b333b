/*
 * Walks the track data from a start offset, collecting linear tracks and then pattern frames until
 * the end byte, and stops at the first framing error. Each frame body comes from decodeFrameBody,
 * and frameError turns how that body stopped into a message. Every error returns through one
 * lambda, so reasons holds exactly one entry on failure and none on success, and the frames read
 * before the error are kept.
 */
#include "song_track_data.hpp"

#include "song_layout.hpp"
#include "song_reason_text.hpp"

namespace vexmoor::song {

namespace {

// Why a frame that did not reach its F2 is an error, or nothing if it did.
std::optional<std::string> frameError(const std::string& frame, const FrameBody& body) {
  const std::string at = offsetText(body.stopOffset);
  switch (body.stop) {
    case FrameStop::closed:
      return std::nullopt;
    case FrameStop::nextFrame:
      return frame + " is not closed (F2) before the next frame at " + at + ".";
    case FrameStop::endOfData:
      return frame + " is not closed (F2) before the end byte F1 at " + at + ".";
    case FrameStop::endOfFile:
      return frame + " runs to the end of the file without its F2.";
    case FrameStop::truncatedEvent:
      return frame + ": the event at " + at + " is cut off by the end of the file.";
  }
  // Reached only for a stop value outside the listed cases, which counts as no error.
  return std::nullopt;
}

std::string trackName(int number) { return "Track " + std::to_string(number); }

}  // namespace

TrackData walkTrackData(ByteView file, std::size_t begin) {
  TrackData data;
  int lastTrack = 0;
  std::size_t p = begin;
  // Moves data out, so it is called only inside a return statement.
  const auto fail = [&](std::string reason) {
    data.reasons.push_back(std::move(reason));
    return std::move(data);
  };
  while (true) {
    if (p >= file.size()) {
      return fail(data.patternArea ? "The pattern area runs to the end of the file without the end byte F1."
                                   : "The track data runs to the end of the file without the end byte F1.");
    }
    const std::uint8_t b = file[p];
    if (b == kEndOfData) {
      data.endOfData = p;
      return data;
    }
    // Bytes outside any frame are counted, not rejected.
    if (b != kFrameStart) {
      ++data.betweenFrames;
      ++p;
      continue;
    }
    if (p + 1 >= file.size()) return fail("The frame header at " + offsetText(p) + " is cut off by the end of the file.");
    const std::uint8_t frame = file[p + 1];
    if (frame > kPatternFrame) {
      return fail("The frame header F0 " + byteText(frame).substr(2) + " at " + offsetText(p) + " names no track.");
    }
    if (frame == kPatternFrame) {
      // Only the first pattern frame's offset is kept; once it is set, any later track frame is an
      // error.
      if (!data.patternArea) data.patternArea = p;
      FrameBody body = decodeFrameBody(file, p + 2, 0);
      const std::string name = "The pattern frame at " + offsetText(p);
      if (auto error = frameError(name, body)) return fail(*error);
      const std::size_t end = body.stopOffset;
      data.patternFrames.push_back({p, end, std::move(body)});
      p = end + 1;
      continue;
    }
    // The frame byte plus one: byte 0 is Track 1, byte 3 is Track 4.
    const int number = frame + 1;
    if (data.patternArea) {
      return fail(trackName(number) + " at " + offsetText(p) + " follows the pattern area; tracks come before it.");
    }
    // lastTrack starts at 0, so any first track passes; after Track 3, a second Track 3 or a Track
    // 2 fails.
    if (number <= lastTrack) {
      return fail(trackName(number) + " at " + offsetText(p) + " follows track " + std::to_string(lastTrack) +
                  "; tracks come in ascending order, each once.");
    }
    lastTrack = number;
    FrameBody body = decodeFrameBody(file, p + 2, 0);
    if (auto error = frameError(trackName(number) + " at " + offsetText(p), body)) return fail(*error);
    // Reads stopOffset before the body is moved into the list.
    p = body.stopOffset + 1;
    data.tracks.push_back({number, std::move(body)});
  }
}

}  // namespace vexmoor::song
