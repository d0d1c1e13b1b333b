/*
 * Orders decode attempts over the ranked chunks and runs them. The plan always opens with
 * chunk_001 in loose resync mode. It then adds the first chunk whose hypothesis mentions a pointer
 * and the first whose hypothesis mentions event density, each only once. It ends with
 * strict-reference and loose-marker passes over chunk_001 when that chunk is present.
 * runDecodePlan looks up each planned id in the chunk list and decodes it, so the attempts come
 * back in plan order.
 */
#include <algorithm>

#include "vexmoor/sequence/kxx_decode.hpp"

namespace vexmoor {

namespace {

constexpr const char* kFirstChunkId = "chunk_001";

const KxxChunk* firstWithHypothesis(const std::vector<KxxChunk>& chunks, const std::string& word) {
  for (const KxxChunk& chunk : chunks) {
    if (chunk.hypothesis.find(word) != std::string::npos) return &chunk;
  }
  return nullptr;
}

}  // namespace

std::vector<DecodePlanEntry> planDecodeAttempts(const std::vector<KxxChunk>& rankedChunks) {
  // Added even when no chunk has this id; runDecodePlan then skips it.
  std::vector<DecodePlanEntry> plan{{kFirstChunkId, KxxDecodeMode::looseResync}};
  const auto planned = [&](const std::string& id) {
    return std::any_of(plan.begin(), plan.end(), [&](const DecodePlanEntry& entry) { return entry.chunkId == id; });
  };
  // Only chunk_001 is planned at this point, so comparing with its id is the duplicate check.
  if (const KxxChunk* pointer = firstWithHypothesis(rankedChunks, "pointer"); pointer && pointer->id != kFirstChunkId) {
    plan.push_back({pointer->id, KxxDecodeMode::looseResync});
  }
  if (const KxxChunk* window = firstWithHypothesis(rankedChunks, "event-density"); window && !planned(window->id)) {
    plan.push_back({window->id, KxxDecodeMode::looseResync});
  }
  const bool hasFirstChunk = std::any_of(rankedChunks.begin(), rankedChunks.end(),
                                         [](const KxxChunk& chunk) { return chunk.id == kFirstChunkId; });
  if (hasFirstChunk) {
    plan.push_back({kFirstChunkId, KxxDecodeMode::strictReference});
    plan.push_back({kFirstChunkId, KxxDecodeMode::looseMarker});
  }
  return plan;
}

std::vector<DecodeAttempt> runDecodePlan(const std::string& sourceFile, const std::vector<KxxChunk>& rankedChunks) {
  std::vector<DecodeAttempt> attempts;
  for (const DecodePlanEntry& entry : planDecodeAttempts(rankedChunks)) {
    const auto chunk = std::find_if(rankedChunks.begin(), rankedChunks.end(),
                                    [&](const KxxChunk& candidate) { return candidate.id == entry.chunkId; });
    if (chunk == rankedChunks.end()) continue;
    attempts.push_back(decodeKxxChunk(chunk->bytes, entry.mode, sourceFile, chunk->id, chunk->start));
  }
  return attempts;
}

}  // namespace vexmoor
