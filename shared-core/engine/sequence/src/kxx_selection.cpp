/*
 * Picks the best decode attempt and decides whether it is exported. Attempts are ranked by score,
 * with bonuses for distinct note tracks and for chunk_001 in loose resync mode and a penalty for
 * unknowns. The winner is then checked against the note, score and unknown-ratio limits.
 */
#include <algorithm>
#include <set>

#include "vexmoor/sequence/kxx_decode.hpp"

namespace vexmoor {

double attemptRank(const DecodeAttempt& attempt) {
  std::set<int> tracks;
  for (const KxxEvent& item : attempt.events) {
    if (item.kind == KxxEventKind::note) tracks.insert(*item.track);
  }
  const bool firstChunkLoose = attempt.chunkId == "chunk_001" && attempt.mode == KxxDecodeMode::looseResync;
  // The track bonus is 0.025 each, capped at 0.12, so five tracks give 0.12, not 0.125.
  return attempt.score + std::min(0.12, 0.025 * static_cast<double>(tracks.size())) + (firstChunkLoose ? 0.08 : 0.0) -
         0.08 * unknownRatio(attempt);
}

std::optional<DecodeSelection> selectDecodeAttempt(const std::vector<DecodeAttempt>& attempts, double minimumScore,
                                                   double maximumUnknownRatio) {
  if (attempts.empty()) return std::nullopt;
  // Strictly greater: equal ranks keep plan order.
  std::size_t best = 0;
  double bestRank = attemptRank(attempts[0]);
  for (std::size_t i = 1; i < attempts.size(); ++i) {
    const double rank = attemptRank(attempts[i]);
    if (rank > bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  const DecodeAttempt& attempt = attempts[best];
  KxxDecision decision = KxxDecision::exported;
  // The checks run in this order, so an attempt with no notes is reported as such even if its
  // score is also low.
  if (attempt.notesDecoded == 0) {
    decision = KxxDecision::skippedNoNotes;
  } else if (attempt.score < minimumScore) {
    decision = KxxDecision::skippedLowScore;
  } else if (unknownRatio(attempt) > maximumUnknownRatio) {
    decision = KxxDecision::skippedTooManyUnknowns;
  }
  return DecodeSelection{attempt.sourceFile, decision, attempt};
}

}  // namespace vexmoor
