/*
 * Tests the Kxx chunk decoder and the steps around it. It covers the byte grammar of each decode
 * mode and the score and confidence derived from the result. It also covers the plan choosing
 * which chunks and modes to try, and the selection that keeps the best attempt and decides on
 * export. The helpers flatten an attempt into event kinds or note pointers so cases compare whole
 * sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexmoor/sequence/kxx_decode.hpp"

namespace vexmoor {
namespace {

// Loose-resync is the default here, and it is also the first mode every plan below runs.
DecodeAttempt decode(const Bytes& bytes, KxxDecodeMode mode = KxxDecodeMode::looseResync,
                     const std::string& chunkId = "chunk_001") {
  return decodeKxxChunk(bytes, mode, "SONG.K01", chunkId, 0);
}

std::vector<KxxEventKind> kindsOf(const DecodeAttempt& attempt) {
  std::vector<KxxEventKind> kinds;
  for (const KxxEvent& event : attempt.events) kinds.push_back(event.kind);
  return kinds;
}

// The pointers point into attempt.events, so they are valid only while that attempt lives.
std::vector<const KxxEvent*> notesOf(const DecodeAttempt& attempt) {
  std::vector<const KxxEvent*> notes;
  for (const KxxEvent& event : attempt.events) {
    if (event.kind == KxxEventKind::note) notes.push_back(&event);
  }
  return notes;
}

using K = KxxEventKind;

// F0 00 opens track 1 on channel 0. Each C4 note lasts 4 × 4 = 16 ticks and each 84 is a delta of
// 4, placing notes at 0, 4 and 8. The score is 3 × 0.08 + 1 × 0.25 (all valid) + 1 × 0.15 (three
// distinct ticks of three notes) = 0.64, which is medium and not recommended. MIDI events stay in
// note order, so the note-off at 16 precedes the note-on at 4.
TEST(KxxGrammar, ThirteenByteChunkScoresAndRanks) {
  const Bytes chunk{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64, 0x84, 0xC4, 0x40, 0x64};
  const DecodeAttempt attempt = decode(chunk);
  EXPECT_EQ(kindsOf(attempt), (std::vector<K>{K::trackStart, K::note, K::delta, K::note, K::delta, K::note}));
  EXPECT_EQ(attempt.events[0].track, 1);
  EXPECT_EQ(attempt.events[0].channel, 0);
  const std::vector<const KxxEvent*> notes = notesOf(attempt);
  const int expectedNotes[] = {60, 62, 64};
  const std::int64_t expectedTicks[] = {0, 4, 8};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[i]->note, expectedNotes[i]);
    EXPECT_EQ(notes[i]->velocity, 100);
    EXPECT_EQ(notes[i]->durationTicks, 16);
    EXPECT_EQ(notes[i]->tick, expectedTicks[i]);
    EXPECT_EQ(notes[i]->noteOffTick, expectedTicks[i] + 16);
    EXPECT_EQ(notes[i]->encoding, KxxEncoding::shortForm);
  }
  EXPECT_EQ(attempt.events[2].durationTicks, 4);
  EXPECT_EQ(attempt.events[2].encoding, KxxEncoding::shortForm);
  EXPECT_TRUE(attempt.unknownEvents.empty());
  EXPECT_DOUBLE_EQ(attempt.score, 0.64);
  EXPECT_EQ(attempt.confidence, KxxConfidence::medium);
  EXPECT_FALSE(attempt.recommendedForListening);
  EXPECT_DOUBLE_EQ(attemptRank(attempt), 0.745);
  EXPECT_EQ(attempt.warnings.size(), 4u);
  // Note-on and note-off per note, in note order.
  ASSERT_EQ(attempt.midiEvents.size(), 6u);
  EXPECT_EQ(attempt.midiEvents[0].type, MidiNoteType::noteOn);
  EXPECT_EQ(attempt.midiEvents[1].type, MidiNoteType::noteOff);
  EXPECT_EQ(attempt.midiEvents[1].tick, 16);
  EXPECT_EQ(attempt.midiEvents[1].velocity, 0);
}

// Ten valid notes on ten ticks would score 10 × 0.08 + 0.25 + 0.15 = 1.2, so 0.95 is the ceiling,
// and it gives high confidence and a recommendation.
TEST(KxxGrammar, TenDistinctValidNotesReachTheCap) {
  Bytes chunk{0xF0, 0x00};
  for (int i = 0; i < 10; ++i) chunk.insert(chunk.end(), {0xC4, static_cast<std::uint8_t>(60 + i), 0x64, 0x81});
  const DecodeAttempt attempt = decode(chunk);
  EXPECT_EQ(attempt.notesDecoded, 10u);
  EXPECT_DOUBLE_EQ(attempt.score, 0.95);
  EXPECT_EQ(attempt.confidence, KxxConfidence::high);
  EXPECT_TRUE(attempt.recommendedForListening);
}

// An operand missing at the very end is a parse error that ends decoding without an unknown event.
// A data byte with bit 7 set makes its lead byte unknown, and decoding resumes at the next byte,
// so in C4 3C 80 the 3C is unknown too and 80 is a delta of 0. Only the low nibble of the track
// byte counts: 0x35 gives track 5 + 1 = 6 on channel 5.
TEST(KxxGrammar, EdgeBytes) {
  // All zeros: the 00 at position 0 is unrecognised, the next one ends the parse.
  DecodeAttempt zeros = decode(Bytes(32, 0x00));
  EXPECT_EQ(kindsOf(zeros), (std::vector<K>{K::unknown}));
  EXPECT_EQ(zeros.parseErrors.size(), 1u);
  EXPECT_DOUBLE_EQ(zeros.score, 0.0);

  // F0 as the last byte: a parse error, no track start, the end of the parse.
  DecodeAttempt truncated = decode({0x84, 0xF0});
  EXPECT_EQ(kindsOf(truncated), (std::vector<K>{K::delta}));
  EXPECT_EQ(truncated.parseErrors.size(), 1u);
  EXPECT_TRUE(truncated.unknownEvents.empty());

  // The high nibble of the track byte is ignored.
  DecodeAttempt track = decode({0xF0, 0x35, 0xC4, 0x3C, 0x64});
  EXPECT_EQ(track.events[0].track, 6);
  EXPECT_EQ(track.events[1].channel, 5);

  // A long delta needs a data byte: A5 80 is an unknown byte, then a short delta of 0.
  DecodeAttempt delta = decode({0xA5, 0x80});
  EXPECT_EQ(kindsOf(delta), (std::vector<K>{K::unknown, K::delta}));
  EXPECT_EQ(delta.events[0].byte, 0xA5);
  EXPECT_EQ(delta.events[1].durationTicks, 0);

  // A note whose data byte has bit 7 set is not a note.
  DecodeAttempt note = decode({0xC4, 0x3C, 0x80});
  EXPECT_EQ(kindsOf(note), (std::vector<K>{K::unknown, K::unknown, K::delta}));
}

// A1 05 is a delta of 1 × 128 + 5 = 133. D1 05 30 40 is a note of 133 × 4 = 532 ticks at tick 133,
// ending at 665. FB 07 64 sets controller 7 to 100 and FC 05 picks program 5. FE 00 40 bends by
// 0x40 × 128 + 0 = 8192. FD 30 is aftertouch with no key and FA 3C 20 aftertouch on key 60. F5 and
// F8 leave no event, and 9F is a delta of 31.
TEST(KxxGrammar, LongFormsControllersAndSkips) {
  const Bytes chunk{0xF0, 0x02, 0xA1, 0x05, 0xD1, 0x05, 0x30, 0x40, 0xFB, 0x07, 0x64, 0xFC, 0x05, 0xFE, 0x00,
                    0x40, 0xFD, 0x30, 0xFA, 0x3C, 0x20, 0xF5, 0xF8, 0xF2, 0x9F};
  const DecodeAttempt attempt = decode(chunk);
  EXPECT_EQ(kindsOf(attempt), (std::vector<K>{K::trackStart, K::delta, K::note, K::controlChange, K::programChange,
                                              K::pitchBend, K::aftertouch, K::aftertouch, K::trackEnd, K::delta}));
  EXPECT_EQ(attempt.events[1].durationTicks, 133);
  EXPECT_EQ(attempt.events[1].encoding, KxxEncoding::longForm);
  const KxxEvent& note = attempt.events[2];
  EXPECT_EQ(note.durationTicks, 532);
  EXPECT_EQ(note.tick, 133);
  EXPECT_EQ(note.noteOffTick, 665);
  EXPECT_EQ(note.note, 0x30);
  EXPECT_EQ(note.track, 3);
  EXPECT_EQ(note.channel, 2);
  EXPECT_EQ(attempt.events[3].controller, 7);
  EXPECT_EQ(attempt.events[3].value, 100);
  EXPECT_EQ(attempt.events[4].program, 5);
  EXPECT_EQ(attempt.events[5].value14, 8192);
  EXPECT_FALSE(attempt.events[6].note.has_value());
  EXPECT_EQ(attempt.events[7].note, 0x3C);
  EXPECT_EQ(attempt.events[8].track, 3);
  EXPECT_EQ(attempt.events[9].durationTicks, 31);
  EXPECT_EQ(attempt.controllersDecoded, 5u);
  EXPECT_EQ(attempt.programChangesDecoded, 1u);
  EXPECT_EQ(attempt.pitchBendsDecoded, 1u);
  // One note, valid; C and P count, pitch bend and aftertouch do not.
  EXPECT_DOUBLE_EQ(attempt.score, 1 * 0.08 + 1.0 / 1 * 0.25 + 1 * 0.025 + 1 * 0.025 + 1.0 * 0.15);
}

// C4 3C 00 has velocity 0, written as 1 in the MIDI events. C0 3E 64 lasts 0 ticks, so its note-on
// and note-off share a tick, and neither note counts as valid.
TEST(KxxGrammar, VelocityZeroAndZeroDurationAreNotValidNotes) {
  const DecodeAttempt attempt = decode({0xF0, 0x00, 0xC4, 0x3C, 0x00, 0xC0, 0x3E, 0x64});
  ASSERT_EQ(attempt.midiEvents.size(), 4u);
  EXPECT_EQ(attempt.midiEvents[0].velocity, 1);  // velocity 0 is written as 1
  EXPECT_EQ(attempt.midiEvents[2].tick, attempt.midiEvents[3].tick);
  // V = 0: 2 × 0.08 + 0 + D (one distinct tick of two notes) × 0.15
  EXPECT_DOUBLE_EQ(attempt.score, 2 * 0.08 + 0.0 + 0.5 * 0.15);
  EXPECT_EQ(attempt.confidence, KxxConfidence::low);
}

// Strict-reference gives up after 25 unknown events while loose-resync records all 30. F1 ends the
// parse in strict-reference but only the track in loose-marker, and F2 does not stop
// strict-reference.
TEST(KxxGrammar, StrictReferenceStopsWhereLooseGoesOn) {
  const Bytes unknowns(30, 0x41);
  EXPECT_EQ(decode(unknowns, KxxDecodeMode::strictReference).unknownEvents.size(), 25u);
  EXPECT_EQ(decode(unknowns, KxxDecodeMode::looseResync).unknownEvents.size(), 30u);

  const Bytes f1{0xF0, 0x00, 0xF1, 0x84};
  EXPECT_EQ(kindsOf(decode(f1, KxxDecodeMode::strictReference)), (std::vector<K>{K::trackStart, K::trackEnd}));
  EXPECT_EQ(kindsOf(decode(f1, KxxDecodeMode::looseMarker)), (std::vector<K>{K::trackStart, K::trackEnd, K::delta}));
  const Bytes f2{0xF0, 0x00, 0xF2, 0x84};
  EXPECT_EQ(kindsOf(decode(f2, KxxDecodeMode::strictReference)), (std::vector<K>{K::trackStart, K::trackEnd, K::delta}));
}

// Every chunk holds the same one-note stream, so only the hypothesis texts steer the plan.
KxxChunk chunkNamed(const std::string& id, const std::string& hypothesis) {
  KxxChunk chunk;
  chunk.id = id;
  chunk.hypothesis = hypothesis;
  chunk.bytes = {0xF0, 0x00, 0xC4, 0x3C, 0x64};
  chunk.length = chunk.bytes.size();
  return chunk;
}

// The top chunk gets all three modes: loose-resync first, strict-reference and loose-marker last.
// In between, loose-resync runs on the first pointer chunk, then the first event-density chunk,
// each only if not the top chunk. Later pointer chunks and a lower after-header chunk get nothing,
// and the pointer chunk goes first even when ranked lower. runDecodePlan yields one attempt per
// entry.
TEST(KxxDecodePlan, EntriesInOrder) {
  struct Case {
    std::vector<KxxChunk> chunks;
    std::vector<std::pair<std::string, KxxDecodeMode>> plan;
  };
  const Case cases[] = {
      {{chunkNamed("chunk_001", "event-density window")},
       {{"chunk_001", KxxDecodeMode::looseResync}, {"chunk_001", KxxDecodeMode::strictReference}, {"chunk_001", KxxDecodeMode::looseMarker}}},
      {{chunkNamed("chunk_001", "pointer-based be16 field @ +4"), chunkNamed("chunk_002", "after-header-before-common-suffix"),
        chunkNamed("chunk_003", "pointer-based le16 field @ +8"), chunkNamed("chunk_004", "event-density window")},
       {{"chunk_001", KxxDecodeMode::looseResync}, {"chunk_004", KxxDecodeMode::looseResync}, {"chunk_001", KxxDecodeMode::strictReference},
        {"chunk_001", KxxDecodeMode::looseMarker}}},
      {{chunkNamed("chunk_001", "after-header-before-common-suffix"), chunkNamed("chunk_002", "event-density window"),
        chunkNamed("chunk_003", "pointer-based be32 field @ +0")},
       {{"chunk_001", KxxDecodeMode::looseResync}, {"chunk_003", KxxDecodeMode::looseResync}, {"chunk_002", KxxDecodeMode::looseResync},
        {"chunk_001", KxxDecodeMode::strictReference}, {"chunk_001", KxxDecodeMode::looseMarker}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, KxxDecodeMode>> plan;
    for (const DecodePlanEntry& entry : planDecodeAttempts(c.chunks)) plan.emplace_back(entry.chunkId, entry.mode);
    EXPECT_EQ(plan, c.plan);
    EXPECT_EQ(runDecodePlan("SONG.K01", c.chunks).size(), c.plan.size());
  }
  EXPECT_TRUE(runDecodePlan("SONG.K01", {}).empty());
  EXPECT_FALSE(selectDecodeAttempt({}).has_value());
}

// Both modes score this chunk equally, and loose-resync wins although listed second, so list order
// does not break the tie.
TEST(KxxSelection, LooseResyncWinsTheTieAndDecisionsFollowTheBest) {
  const Bytes chunk{0xF0, 0x00, 0xC4, 0x3C, 0x64, 0x84, 0xC4, 0x3E, 0x64};
  const std::vector<DecodeAttempt> attempts{decode(chunk, KxxDecodeMode::looseMarker), decode(chunk, KxxDecodeMode::looseResync)};
  const std::optional<DecodeSelection> selection = selectDecodeAttempt(attempts);
  ASSERT_TRUE(selection.has_value());
  EXPECT_EQ(selection->attempt.mode, KxxDecodeMode::looseResync);
  EXPECT_EQ(selection->decision, KxxDecision::exported);
  EXPECT_EQ(selection->sourceFile, "SONG.K01");
}

// An attempt with given score, notes and unknown ratio, the rest empty.
DecodeAttempt synthetic(double score, std::size_t notes, std::size_t unknowns, std::size_t events) {
  DecodeAttempt attempt;
  attempt.chunkId = "chunk_002";
  attempt.mode = KxxDecodeMode::looseResync;
  attempt.score = score;
  attempt.notesDecoded = notes;
  KxxEvent note;
  note.kind = KxxEventKind::note;
  note.track = 1;
  note.channel = 0;
  note.note = 60;
  for (std::size_t i = 0; i < notes; ++i) attempt.events.push_back(note);
  KxxEvent unknown;
  while (attempt.events.size() < events) attempt.events.push_back(KxxEvent{});
  // The unknown ratio is unknowns over events, so 7 notes, 18 unknowns and 25 events give 18 / 25
  // = 0.72.
  attempt.unknownEvents.assign(unknowns, unknown);
  return attempt;
}

// Both thresholds include their boundary: a score of 0.45 passes and 0.449999 does not, and a
// ratio of 0.72 passes while 19 / 25 = 0.76 does not. An attempt with no notes is skipped even at
// 0.9.
TEST(KxxSelection, ThresholdsAreInclusive) {
  struct Case {
    DecodeAttempt attempt;
    KxxDecision decision;
  };
  const Case cases[] = {
      {synthetic(0.9, 0, 0, 1), KxxDecision::skippedNoNotes},
      {synthetic(0.45, 1, 0, 1), KxxDecision::exported},
      {synthetic(0.449999, 1, 0, 1), KxxDecision::skippedLowScore},
      {synthetic(0.9, 7, 18, 25), KxxDecision::exported},  // unknown ratio 0.72 exactly
      {synthetic(0.9, 6, 19, 25), KxxDecision::skippedTooManyUnknowns},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(selectDecodeAttempt({c.attempt})->decision, c.decision) << c.attempt.score;
  }
  // Only the best is judged: a skipped best attempt is not replaced.
  const std::vector<DecodeAttempt> attempts{synthetic(0.9, 0, 0, 1), synthetic(0.6, 1, 0, 1)};
  EXPECT_EQ(selectDecodeAttempt(attempts)->decision, KxxDecision::skippedNoNotes);
}

}  // namespace
}  // namespace vexmoor
