#include "fuzz_input.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/midi_validator.hpp"

// The strict KSEQ converter reads content only: MIDI only on success, and
// always MIDI the validator accepts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexmoor;
  const fuzz::NamedInput input = fuzz::namedInput(data, size);
  const KseqConversionResult kseq = convertKseqCandidate(input.content);
  fuzz::require((kseq.status == KseqStatus::success) == kseq.midiBytes.has_value(), "MIDI bytes exactly on success");
  if (kseq.midiBytes) fuzz::require(validateSmf(*kseq.midiBytes).valid, "the MIDI file validates");
  return 0;
}
