#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "fuzz_routes.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/sequence/midi_validator.hpp"

namespace vexmoor::fuzz {

namespace {

// A converter that hands out MIDI bytes the validator refuses is a bug.
void requireValidMidi(const Bytes& midi) {
  if (!validateSmf(midi).valid) std::abort();
}

void exportKxx(ByteView content, const std::string& name) {
  const KxxExportResult result = exportKxxToMidi(content, name);
  if ((result.status == "success") != result.midiBytes.has_value()) std::abort();
  if (result.midiBytes) requireValidMidi(*result.midiBytes);
  (void)jsonText(result.debugJson, 2);
}

}  // namespace

void fuzzSequences(const std::string& name, ByteView content) {
  exportKxx(content, name);
  // Most fuzzed names are not Kxx names: decode the bytes under one as well.
  exportKxx(content, name + ".K01");

  const std::map<std::string, std::string> names = assignCleanMidiNames({name, name + ".K01", "DIR/" + name + ".K01"});
  std::set<std::string> distinct;
  for (const auto& entry : names) distinct.insert(entry.second);
  if (distinct.size() != names.size()) std::abort();

  const KseqConversionResult kseq = convertKseqCandidate(content);
  if ((kseq.status == KseqStatus::success) != kseq.midiBytes.has_value()) std::abort();
  if (kseq.midiBytes) requireValidMidi(*kseq.midiBytes);
}

}  // namespace vexmoor::fuzz
