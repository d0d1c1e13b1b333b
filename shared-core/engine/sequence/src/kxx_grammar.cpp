/*
 * Decodes one Kxx chunk into events and scores the result. decodeKxxChunk fills a DecodeAttempt
 * and lets a ChunkParser walk the bytes from the start. It then converts the note events into MIDI
 * note-on and note-off pairs, scores the attempt and sets its confidence. The parser keeps a
 * running tick, track and channel: deltas advance the tick, F0 starts a track and resets the tick,
 * and notes and controllers are stamped with the current values.
 */
#include <algorithm>
#include <set>

#include "vexmoor/sequence/kxx_decode.hpp"

namespace vexmoor {

namespace {

// Strict parsing stops once the unknown count passes this, at the 25th unrecognised byte.
constexpr std::size_t kStrictUnknownLimit = 24;

// Reads one chunk with the grammar; the tick, track and channel run along.
class ChunkParser {
 public:
  // For an all-zero chunk lastNonZero_ stays empty, so any 00 after position 0 ends the parse.
  ChunkParser(ByteView bytes, bool strict) : bytes_(bytes), strict_(strict) {
    // The parse stops at a run of 00 bytes reaching the end (not at position 0):
    // knowing where the last non-zero byte lies keeps that test constant-time.
    for (std::size_t i = bytes.size(); i-- > 0;) {
      if (bytes[i] != 0) {
        lastNonZero_ = i;
        break;
      }
    }
  }

  void run(DecodeAttempt& attempt) {
    std::size_t p = 0;
    while (p < bytes_.size()) {
      const std::optional<std::size_t> consumed = step(attempt, p);
      if (!consumed) return;
      p += *consumed;
    }
  }

 private:
  // Bytes consumed at p, or nothing when the parse ends here.
  std::optional<std::size_t> step(DecodeAttempt& attempt, std::size_t p) {
    const std::uint8_t b = bytes_[p];
    // A 00 at position 0, or one with a non-zero byte somewhere after it, falls through to the
    // unknown-byte case.
    if (b == 0x00 && p != 0 && (!lastNonZero_ || p > *lastNonZero_)) return std::nullopt;
    if (b == 0xF0) {
      if (p + 1 >= bytes_.size()) {
        attempt.parseErrors.push_back({p, "truncated track start"});
        return std::nullopt;
      }
      // The track is the low nibble of the next byte plus one: F0 03 gives track 4, channel 3.
      track_ = (bytes_[p + 1] & 0x0F) + 1;
      channel_ = track_ - 1;
      tick_ = 0;
      attempt.events.push_back(trackEvent(KxxEventKind::trackStart, p));
      return 2;
    }
    if (b == 0xF1 || b == 0xF2) {
      KxxEvent end = event(KxxEventKind::trackEnd, p);
      end.track = track_;
      attempt.events.push_back(end);
      // F2 ends a track in both modes and the parse continues; F1 also stops a strict parse. The
      // tick is not reset here.
      if (strict_ && b == 0xF1) return std::nullopt;
      return 1;
    }
    // Long delta: the low five bits times 128 plus the data byte, so A2 05 is 261 ticks. Without a
    // valid data byte it falls through to unknown.
    if (b >= 0xA0 && b <= 0xBF && hasData(p, 1)) return delta(attempt, p, (b & 0x1F) * 128 + bytes_[p + 1], KxxEncoding::longForm, 2);
    if (b >= 0x80 && b <= 0x9F) return delta(attempt, p, b & 0x1F, KxxEncoding::shortForm, 1);
    if (b >= 0xD0 && b <= 0xDF && hasData(p, 3)) {
      // Duration is in units of four ticks: D1 10 3C 64 gives (128 + 16) * 4 = 576 ticks, note 60,
      // velocity 100. Notes never advance the tick; only deltas do.
      const std::int64_t duration = ((b & 0x0F) * 128 + bytes_[p + 1]) * 4;
      return note(attempt, p, duration, bytes_[p + 2], bytes_[p + 3], KxxEncoding::longForm, 4);
    }
    // Short note: the duration is the low nibble times four, 0 to 60 ticks.
    if (b >= 0xC0 && b <= 0xCF && hasData(p, 2)) return note(attempt, p, (b & 0x0F) * 4, bytes_[p + 1], bytes_[p + 2], KxxEncoding::shortForm, 3);
    if (b == 0xFB && hasData(p, 2)) {
      KxxEvent change = trackEvent(KxxEventKind::controlChange, p);
      change.controller = bytes_[p + 1];
      change.value = bytes_[p + 2];
      return controller(attempt, change, 3);
    }
    if (b == 0xFC && hasData(p, 1)) {
      KxxEvent change = trackEvent(KxxEventKind::programChange, p);
      change.program = bytes_[p + 1];
      ++attempt.programChangesDecoded;
      return controller(attempt, change, 2);
    }
    if (b == 0xFE && hasData(p, 2)) {
      KxxEvent bend = trackEvent(KxxEventKind::pitchBend, p);
      bend.value14 = bytes_[p + 1] + 128 * bytes_[p + 2];  // low byte first
      ++attempt.pitchBendsDecoded;
      return controller(attempt, bend, 3);
    }
    if (b == 0xFD && hasData(p, 1)) {
      KxxEvent pressure = trackEvent(KxxEventKind::aftertouch, p);
      pressure.value = bytes_[p + 1];
      return controller(attempt, pressure, 2);
    }
    if (b == 0xFA && hasData(p, 2)) {
      KxxEvent pressure = trackEvent(KxxEventKind::aftertouch, p);
      // FA and FD both yield aftertouch; only FA sets a note.
      pressure.note = bytes_[p + 1];
      pressure.value = bytes_[p + 2];
      return controller(attempt, pressure, 3);
    }
    if (b == 0xF5 || b == 0xF8) return 1;
    KxxEvent unknown = event(KxxEventKind::unknown, p);
    unknown.byte = b;
    attempt.events.push_back(unknown);
    attempt.unknownEvents.push_back(unknown);
    // Each unknown byte lands in events, unknownEvents and parseErrors, so the parse errors
    // include every unknown.
    attempt.parseErrors.push_back({p, "unrecognised byte"});
    if (strict_ && attempt.unknownEvents.size() > kStrictUnknownLimit) return std::nullopt;
    return 1;
  }

  // The `count` bytes after p exist and are all 0x7F or less.
  bool hasData(std::size_t p, std::size_t count) const {
    // The last data byte, at p + count, must lie inside the chunk.
    if (p + count >= bytes_.size()) return false;
    for (std::size_t i = 1; i <= count; ++i) {
      if (bytes_[p + i] > 0x7F) return false;
    }
    return true;
  }

  KxxEvent event(KxxEventKind kind, std::size_t p) const {
    KxxEvent item;
    item.kind = kind;
    item.offset = p;
    item.tick = tick_;
    return item;
  }

  KxxEvent trackEvent(KxxEventKind kind, std::size_t p) const {
    KxxEvent item = event(kind, p);
    item.track = track_;
    item.channel = channel_;
    return item;
  }

  std::size_t delta(DecodeAttempt& attempt, std::size_t p, std::int64_t ticks, KxxEncoding encoding, std::size_t size) {
    KxxEvent item = event(KxxEventKind::delta, p);
    item.durationTicks = ticks;
    item.encoding = encoding;
    attempt.events.push_back(item);
    tick_ += ticks;
    return size;
  }

  std::size_t note(DecodeAttempt& attempt, std::size_t p, std::int64_t duration, int number, int velocity,
                   KxxEncoding encoding, std::size_t size) {
    KxxEvent item = trackEvent(KxxEventKind::note, p);
    item.note = number;
    item.velocity = velocity;
    item.durationTicks = duration;
    item.noteOffTick = tick_ + duration;
    item.encoding = encoding;
    attempt.events.push_back(item);
    ++attempt.notesDecoded;
    return size;
  }

  static std::size_t controller(DecodeAttempt& attempt, const KxxEvent& item, std::size_t size) {
    attempt.events.push_back(item);
    ++attempt.controllersDecoded;
    return size;
  }

  ByteView bytes_;
  bool strict_;
  std::optional<std::size_t> lastNonZero_;
  std::int64_t tick_ = 0;
  // Before any F0, events belong to track 1, channel 0.
  int track_ = 1;
  int channel_ = 0;
};

std::vector<MidiNoteEvent> noteEventsOf(const std::vector<KxxEvent>& events) {
  std::vector<MidiNoteEvent> midi;
  for (const KxxEvent& item : events) {
    if (item.kind != KxxEventKind::note) continue;
    // Note events always carry a channel and note from trackEvent and note(). A velocity of 0 is
    // raised to 1 so the note-on is not read as a note-off.
    midi.push_back({item.tick, MidiNoteType::noteOn, *item.channel, *item.note, std::max(1, item.velocity)});
    midi.push_back({item.noteOffTick, MidiNoteType::noteOff, *item.channel, *item.note, 0});
  }
  return midi;
}

// The score rises with note count, the share of valid notes, controllers, program changes and
// distinct note ticks, and falls with unknowns and parse errors, clamped to 0 to 0.95. Ten valid
// notes on distinct ticks, 2 control changes, 1 program change and no errors give 0.8 + 0.25 +
// 0.05 + 0.025 + 0.15 = 1.275, clamped to 0.95, so confidence is high.
void scoreAttempt(DecodeAttempt& attempt) {
  std::size_t validNotes = 0;
  std::size_t controlChanges = 0;
  std::set<std::int64_t> noteTicks;
  for (const KxxEvent& item : attempt.events) {
    if (item.kind == KxxEventKind::controlChange) ++controlChanges;
    if (item.kind != KxxEventKind::note) continue;
    noteTicks.insert(item.tick);
    // A note with velocity 0 or zero duration does not count as valid.
    if (item.velocity >= 1 && item.velocity <= 127 && item.durationTicks > 0) ++validNotes;
  }
  const auto n = static_cast<double>(attempt.notesDecoded);
  const double distinctTicks = attempt.notesDecoded == 0 ? 0.0 : static_cast<double>(noteTicks.size()) / n;
  const double u = unknownRatio(attempt);
  // Errors per chunk byte: 10 errors in a 1000-byte chunk give 0.01, which costs 0.02.
  const double errorRate =
      static_cast<double>(attempt.parseErrors.size()) / static_cast<double>(std::max<std::size_t>(1, attempt.chunkLength));
  const double raw = n * 0.08 + static_cast<double>(validNotes) / std::max(1.0, n) * 0.25 +
                     static_cast<double>(controlChanges) * 0.025 +
                     static_cast<double>(attempt.programChangesDecoded) * 0.025 + distinctTicks * 0.15 - u * 0.35 -
                     errorRate * 2;
  attempt.score = std::clamp(raw, 0.0, 0.95);
  const std::size_t notes = attempt.notesDecoded;
  if (attempt.score >= 0.82 && notes >= 8 && u < 0.15) {
    attempt.confidence = KxxConfidence::high;
  } else if (attempt.score >= 0.52 && notes >= 2) {
    attempt.confidence = KxxConfidence::medium;
  } else {
    attempt.confidence = KxxConfidence::low;
  }
  // Set apart from confidence: an attempt with at least 4 notes and a score between 0.45 and 0.52
  // is low confidence yet recommended.
  attempt.recommendedForListening = notes >= 4 && attempt.score >= 0.45 && u < 0.45;
}

}  // namespace

// Unknown events as a share of all events; an empty event list gives 0.
double unknownRatio(const DecodeAttempt& attempt) {
  return static_cast<double>(attempt.unknownEvents.size()) /
         static_cast<double>(std::max<std::size_t>(1, attempt.events.size()));
}

DecodeAttempt decodeKxxChunk(ByteView chunkBytes, KxxDecodeMode mode, const std::string& sourceFile,
                             const std::string& chunkId, std::size_t chunkOffset) {
  DecodeAttempt attempt;
  attempt.sourceFile = sourceFile;
  attempt.chunkId = chunkId;
  attempt.chunkOffset = chunkOffset;
  attempt.chunkLength = chunkBytes.size();
  attempt.mode = mode;
  attempt.warnings = {"EXPERIMENTAL", "UNVERIFIED", "MAY BE WRONG",
                      "Yamaha native timing, controller, and track/channel semantics are still hypotheses."};
  // Only strictReference parses strictly; looseResync and looseMarker parse the same bytes
  // identically and differ only in the recorded mode.
  ChunkParser(chunkBytes, mode == KxxDecodeMode::strictReference).run(attempt);
  attempt.midiEvents = noteEventsOf(attempt.events);
  scoreAttempt(attempt);
  return attempt;
}

}  // namespace vexmoor
