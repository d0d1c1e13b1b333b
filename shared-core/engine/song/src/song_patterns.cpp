/*
 * Matches each written pattern entry to the frame its pointers name in the pattern area, then
 * walks the pattern chain to place every played pattern's events and tempo values on the song
 * timeline. unfoldPatterns runs matchFrame on each entry, and returns before the walk if any
 * reason was recorded. Otherwise it fills a table indexed by pattern number and hands it to
 * ChainWalk. ChainWalk keeps a stack of open repeats and a running tick; each play copies the
 * pattern's events shifted by that tick, then moves the tick on by the pattern's length.
 */
#include "song_patterns.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "song_reason_text.hpp"

namespace vexmoor::song {

namespace {

// Codes 0x81 to 0xE3 end a repeat; the code minus 0x80 is the number of extra passes, so 0x82
// plays its section 3 times.
constexpr std::uint8_t kRepeatBegin = 0x80;
constexpr std::uint8_t kLastRepeatEnd = 0xE3;

// The binary search requires patternFrames sorted by start, and only a frame starting exactly at
// `start` counts.
const PatternFrame* frameStartingAt(const TrackData& data, std::size_t start) {
  const auto found = std::lower_bound(data.patternFrames.begin(), data.patternFrames.end(), start,
                                      [](const PatternFrame& frame, std::size_t at) { return frame.start < at; });
  return found != data.patternFrames.end() && found->start == start ? &*found : nullptr;
}

// A written entry with the frame its pointers name (none for an empty one).
struct MatchedPattern {
  SongPattern pattern;
  const PatternFrame* frame = nullptr;
};

// Why the entry's pointers frame nothing, or nothing when they frame a pattern.
std::optional<std::string> matchFrame(ByteView file, const TrackData& data, const PatternEntry& entry,
                                      MatchedPattern& matched) {
  const std::string name = "Pattern " + std::to_string(entry.number);
  // Without a pattern area, only an empty entry (start equal to end) is accepted.
  if (!data.patternArea) {
    if (entry.start.value == entry.end.value) return std::nullopt;  // empty, and nothing to point into
    return name + " is written with data, but the song has no pattern area.";
  }
  const std::size_t area = *data.patternArea;
  SongPattern& pattern = matched.pattern;
  // Pointers are relative to the pattern area: area 0x1C00 with start 0x20 gives file offset
  // 0x1C20.
  pattern.start = area + entry.start.value;
  pattern.end = area + entry.end.value;
  if (pattern.end >= file.size()) return name + " points past the end of the file.";
  if (entry.start.value == entry.end.value) {
    // An empty entry has no frame, but its offset must not lie past the end of the data.
    if (pattern.start > data.endOfData) return name + " points past the pattern area.";
    return std::nullopt;
  }
  const PatternFrame* frame = frameStartingAt(data, pattern.start);
  // The frame must both start at the start pointer and end exactly at the end pointer.
  if (frame == nullptr || frame->end != pattern.end) {
    return name + "'s pointers (" + offsetText(entry.start.value) + " to " + offsetText(entry.end.value) +
           " from the pattern area) do not frame one pattern.";
  }
  pattern.events = frame->body.events;
  matched.frame = frame;
  return std::nullopt;
}

struct PlayablePattern {
  const SongPattern* pattern = nullptr;
  const PatternFrame* frame = nullptr;  // none for an empty pattern
  std::int64_t ticks = 0;  // bars times the pattern's own bar length
  bool confirmedCode = true;
};

// Holds references to the table and the output, so both must outlive the walk.
class ChainWalk {
 public:
  ChainWalk(const std::array<PlayablePattern, 100>& playable, PatternUnfolding& out)
      : playable_(playable), out_(out) {}

  void run(ByteView chain) {
    std::size_t steps = 0;
    std::size_t i = 0;
    while (i < chain.size()) {
      // Every iteration counts, jumps back included. "80 05 83" takes 9 steps and plays pattern 5
      // four times.
      if (++steps > kMaxChainSteps) {
        out_.reasons.push_back("The pattern chain unfolds to more than " + std::to_string(kMaxChainSteps) + " steps.");
        return;
      }
      const std::uint8_t code = chain[i];
      if (code == kRepeatBegin) {
        repeats_.push_back({i + 1, 0});
      } else if (code > kRepeatBegin && code <= kLastRepeatEnd && !repeats_.empty()) {
        out_.repeated = true;
        Repeat& open = repeats_.back();
        if (open.passes < code - kRepeatBegin) {
          ++open.passes;
          // Jumps to just after the begin byte, so the begin is not pushed again on this repeat's
          // own passes.
          i = open.begin;
          continue;
        }
        // Popping after the last pass means an enclosing repeat that jumps back reads the inner
        // begin again and starts it at zero passes.
        repeats_.pop_back();
      } else if (code >= 1 && code <= 99) {
        if (!play(code)) return;
      }
      ++i;
    }
    // Not reached when a limit stops the walk, so openRepeats stays 0 then.
    out_.openRepeats = repeats_.size();
  }

 private:
  struct Repeat {
    std::size_t begin = 0;
    int passes = 0;
  };

  // Slots 1 to 99 are indexed directly; an empty slot means the chain names a free pattern.
  bool play(int number) {
    const PlayablePattern& entry = playable_[static_cast<std::size_t>(number)];
    if (entry.pattern == nullptr) {
      out_.freeReference = true;  // nothing plays and no time passes
      return true;
    }
    // Checked before any of the play's events are added, so a play is never half copied.
    if (out_.events.size() + entry.pattern->events.size() > kMaxUnfoldedEvents) {
      out_.reasons.push_back("The pattern chain unfolds to more than " + std::to_string(kMaxUnfoldedEvents) +
                             " events.");
      return false;
    }
    out_.plays.push_back({number, tick_});
    for (SongEvent event : entry.pattern->events) {
      event.tick += tick_;
      out_.events.push_back(event);
    }
    if (entry.frame != nullptr) {
      for (TempoValue tempo : entry.frame->body.tempoValues) {
        tempo.tick += tick_;
        out_.tempoValues.push_back(tempo);
      }
    }
    if (!entry.confirmedCode) out_.unconfirmedCode = true;
    // The tick moves by bars times bar length even for an empty pattern.
    tick_ += entry.ticks;
    return true;
  }

  const std::array<PlayablePattern, 100>& playable_;
  PatternUnfolding& out_;
  std::vector<Repeat> repeats_;
  std::int64_t tick_ = 0;
};

// Chain codes that name nothing: 0, patterns above 99, E4-FE, and repeat
// ends with no open repeat.
std::size_t skippedChainBytes(ByteView chain) {
  std::size_t skipped = 0;
  int open = 0;
  for (const std::uint8_t code : chain) {
    if (code == kRepeatBegin) {
      ++open;
    } else if (code > kRepeatBegin && code <= kLastRepeatEnd) {
      if (open == 0) ++skipped;
      else --open;
    } else if (code == 0 || code > 99) {
      ++skipped;
    }
  }
  return skipped;
}

}  // namespace

PatternUnfolding unfoldPatterns(ByteView file, const SongHeader& header, const TrackData& data) {
  PatternUnfolding out;
  // Only recorded as a reason, which then stops the walk below.
  if (data.patternArea && *data.patternArea + header.patternAreaLength.value > file.size()) {
    out.reasons.push_back("The pattern-area length " + offsetText(header.patternAreaLength.value) +
                          " runs past the end of the file.");
  }
  std::vector<const PatternFrame*> frames;
  for (const PatternEntry& entry : header.writtenPatterns) {
    const TimeSignatureCode signature = timeSignatureOf(entry.code).value_or(TimeSignatureCode{});
    // An undefined code falls back to the default signature, 4/4.
    MatchedPattern matched{{entry.number, signature.numerator, signature.denominator, entry.bars, 0, 0, {}}, nullptr};
    if (auto reason = matchFrame(file, data, entry, matched)) out.reasons.push_back(*reason);
    out.patterns.push_back(std::move(matched.pattern));
    frames.push_back(matched.frame);
  }
  // Returning here leaves patterns filled but plays and events empty.
  if (!out.reasons.empty()) return out;

  std::array<PlayablePattern, 100> playable{};
  for (std::size_t i = 0; i < out.patterns.size(); ++i) {
    const PatternEntry& entry = header.writtenPatterns[i];
    const TimeSignatureCode signature = timeSignatureOf(entry.code).value_or(TimeSignatureCode{});
    // Two bars of 3/4 give 2 * (3 * 384 / 4) = 576 ticks; slot 0 stays empty.
    playable[static_cast<std::size_t>(entry.number)] = {&out.patterns[i], frames[i], entry.bars * signature.barTicks(),
                                                        timeSignatureConfirmed(entry.code)};
  }
  out.skippedChainBytes = skippedChainBytes(header.chain);
  ChainWalk(playable, out).run(header.chain);
  return out;
}

}  // namespace vexmoor::song
