#include <map>
#include <set>
#include <string>

#include "fuzz_input.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/sequence/kxx_names.hpp"
#include "vexmoor/sequence/midi_validator.hpp"

// The experimental Kxx decoder and its output names: MIDI only on success,
// and always MIDI the validator accepts.
namespace vexmoor::fuzz {
namespace {

void exportKxx(ByteView content, const std::string& name) {
  const KxxExportResult result = exportKxxToMidi(content, name);
  require((result.status == KxxExportStatus::success) == result.midiBytes.has_value(), "MIDI bytes exactly on success");
  if (result.midiBytes) require(validateSmf(*result.midiBytes).valid, "the MIDI file validates");
  (void)jsonText(result.debugJson, 2);
}

}  // namespace

void fuzzKxx(const std::string& name, ByteView content) {
  // Most fuzzed names are not Kxx names: one run in two decodes the bytes
  // under one, picked by the name's length.
  exportKxx(content, name.size() % 2 == 0 ? name : name + ".K01");

  const std::map<std::string, std::string> names = assignCleanMidiNames({name, name + ".K01", "DIR/" + name + ".K01"});
  std::set<std::string> distinct;
  for (const auto& entry : names) distinct.insert(entry.second);
  require(distinct.size() == names.size(), "clean MIDI names are distinct");
}

}  // namespace vexmoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vexmoor::fuzz::NamedInput input = vexmoor::fuzz::namedInput(data, size);
  vexmoor::fuzz::fuzzKxx(input.name, input.content);
  return 0;
}
