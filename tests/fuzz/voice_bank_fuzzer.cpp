#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz_input.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/sysex/voice_bank.hpp"
#include "vexmoor/sysex/voice_export.hpp"
#include "vexmoor/sysex/voice_export_files.hpp"
#include "vexmoor/sysex/voice_export_log.hpp"
#include "vexmoor/sysex/voice_frame.hpp"
#include "vexmoor/sysex/voice_names.hpp"

namespace vexmoor::fuzz {
namespace {

// What every export must hold, whatever the input: a bank only for
// "success" and "partial", and every frame of it accepted on read-back.
void exportAndCheck(const std::string& name, ByteView content) {
  const VoiceExportResult result = exportVoiceBank(name, content);
  const bool producesBank = result.status == VoiceExportStatus::success || result.status == VoiceExportStatus::partial;
  if (producesBank != result.sysexBytes.has_value()) std::abort();
  if (result.sysexBytes) {
    const BankParse parse = parseVoiceFrames(*result.sysexBytes);
    if (parse.frameCount != result.framesWritten || parse.parserValidCount != result.framesWritten) std::abort();
  }
  if (result.framesWritten + result.slotsSkipped != (result.headerType ? kVoiceSlotCount : 0)) std::abort();
  // The export's files are mostly JSON of a fixed shape, costly to build
  // and rarely changed by the input: one run in four writes them, picked
  // by the name's length, so that the conversion itself is tried often.
  if (name.size() % 4 != 0) return;
  for (const VoiceExportFile& file : voiceExportFiles(result, result.sysexFileName)) {
    if (file.relativePath.empty()) std::abort();
  }
  voiceExportLogLines(result, std::string("sysex/") + result.sysexFileName, std::nullopt);
}

}  // namespace

// One bank per run, so that a run stays fast: the bytes as they come, or
// behind a valid "SY1 ALL" header, as they are (a short bank) or repeated
// over the whole slot area (a full bank with fuzzed mode bytes and slot
// contents). The name's length picks which.
void fuzzVoiceExport(const std::string& name, ByteView content) {
  Bytes bank(kVoiceDataStartOffset, 0);
  const std::string header = "SY1 ALL";
  std::copy(header.begin(), header.end(), bank.begin());
  switch (name.size() % 3) {
    case 0:
      exportAndCheck(name, content);
      break;
    case 1:
      bank.insert(bank.end(), content.begin(), content.end());
      exportAndCheck(name, bank);
      break;
    default:
      if (content.empty()) break;
      constexpr std::size_t kFullBankSize = 65024;
      while (bank.size() < kFullBankSize) {
        const std::size_t take = std::min(content.size(), kFullBankSize - bank.size());
        bank.insert(bank.end(), content.begin(), content.begin() + static_cast<std::ptrdiff_t>(take));
      }
      exportAndCheck(name, bank);
  }

  validateVoiceFrame(content);
  jsonText(Json(safeFileStem(name)), 0);
  uniqueVoiceOutputNames({name, name + "/" + name, baseName(name)});
}

}  // namespace vexmoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vexmoor::fuzz::NamedInput input = vexmoor::fuzz::namedInput(data, size);
  vexmoor::fuzz::fuzzVoiceExport(input.name, input.content);
  return 0;
}
