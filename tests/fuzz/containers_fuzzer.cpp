#include <cstdio>
#include <cstdlib>

#include "fuzz_input.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/containers/container_analysis.hpp"
#include "vexmoor/containers/container_search.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::fuzz {
namespace {

// The fast marker search must find exactly what comparing at every offset
// finds.
void checkMarkerSearch(ByteView content) {
  const auto fast = findMarkers(content);
  const auto plain = findMarkersAtEveryOffset(content);
  bool same = fast.size() == plain.size();
  for (std::size_t i = 0; same && i < fast.size(); ++i) {
    same = fast[i].marker == plain[i].marker && fast[i].offset == plain[i].offset && fast[i].kind == plain[i].kind;
  }
  if (!same) {
    std::fprintf(stderr, "marker search differs from the every-offset scan: %zu vs %zu hits\n", fast.size(),
                 plain.size());
    std::abort();
  }
}

void checkBlocks(const ContainerAnalysis& analysis, ByteView content) {
  for (const auto& block : analysis.blocks) {
    // A preview never reaches past the end of the file nor holds more than
    // 64 bytes of the block.
    const std::size_t previewBytes = block.rawPreview.empty() ? 0 : (block.rawPreview.size() + 1) / 3;
    if (block.offset >= content.size() || previewBytes > 64 || previewBytes > block.length ||
        block.offset + previewBytes > content.size()) {
      std::fprintf(stderr, "block preview out of bounds at offset %llu\n",
                   static_cast<unsigned long long>(block.offset));
      std::abort();
    }
  }
}

void walkTree(const std::vector<ResultNode>& roots) {
  ExpandedIds everything;
  for (const auto* row : visibleRows(roots, initialExpandedIds())) everything.insert(row->id);
  std::size_t previous = 0;
  // Expand level by level until nothing new opens.
  for (auto rows = visibleRows(roots, everything); rows.size() != previous; rows = visibleRows(roots, everything)) {
    previous = rows.size();
    for (const auto* row : rows) everything.insert(row->id);
  }
  for (const auto* row : visibleRows(roots, everything)) {
    if (findNode(roots, row->id) != row) {
      std::fprintf(stderr, "node id %s is not unique\n", row->id.c_str());
      std::abort();
    }
    (void)nodeDetails(*row);
    (void)rowSummary(*row);
    (void)rowCells(*row);
  }
  for (const char* key :
       {"all", "containers", "sequences", "sysex", "sounds", "midi-ready", "midi-pending", "raw", "unknown"}) {
    (void)visibleRows(filterTree(roots, key), everything);
  }
  (void)categoryItems(roots);
  // The container's root holds every kind of node; the others repeat its
  // fields, and writing them too would halve the runs.
  if (!roots.empty()) (void)jsonText(toJson(roots.front()), 2);
}

}  // namespace

// Container analysis: the marker search, the blocks and the result tree.
void fuzzContainers(const std::string& name, ByteView content) {
  checkMarkerSearch(content);
  const auto analysis = analyzeContainer(name, content);
  checkBlocks(analysis, content);
  (void)jsonText(toJson(analysis), 2);

  // The same content as an All Data file, as a plain file and twice under
  // one id, so that every kind of root and the duplicate-id rule are walked.
  // Walking the whole tree costs several analyses: one run in eight does it,
  // picked by the name's length, so that the analysis itself is tried often.
  if (name.size() % 8 != 0) return;
  const PickedFile asContainer{name + ".T01", content.size(), 1, "DISK/" + name + ".T01"};
  const PickedFile asGiven{name, content.size(), 1, ""};
  const auto container = readScannedFile(asContainer, content, DigestService::unavailable);
  const auto given = readScannedFile(asGiven, content, DigestService::unavailable);
  walkTree(buildResultTree({container, given, container}));
}

}  // namespace vexmoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vexmoor::fuzz::NamedInput input = vexmoor::fuzz::namedInput(data, size);
  vexmoor::fuzz::fuzzContainers(input.name, input.content);
  return 0;
}
