#include <cstdlib>
#include <string>

#include "fuzz_routes.hpp"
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
  const bool producesBank = result.status == "success" || result.status == "partial";
  if (producesBank != result.sysexBytes.has_value()) std::abort();
  if (result.sysexBytes) {
    const BankParse parse = parseVoiceFrames(*result.sysexBytes);
    if (parse.frameCount != result.framesWritten || parse.parserValidCount != result.framesWritten) std::abort();
  }
  if (result.framesWritten + result.slotsSkipped != (result.headerType ? kVoiceSlotCount : 0)) std::abort();
  for (const VoiceExportFile& file : voiceExportFiles(result, result.sysexFileName)) {
    if (file.relativePath.empty()) std::abort();
  }
  voiceExportLogLines(result, std::string("sysex/") + result.sysexFileName, std::nullopt);
}

}  // namespace

// The bytes as they come; then behind a valid "SY1 ALL" header, once as
// they are (short banks) and once repeated over the whole slot area, so that
// full banks with fuzzed mode bytes and slot contents are rebuilt too.
void fuzzVoiceExport(const std::string& name, ByteView content) {
  exportAndCheck(name, content);
  Bytes bank(kVoiceDataStartOffset, 0);
  const std::string header = "SY1 ALL";
  std::copy(header.begin(), header.end(), bank.begin());
  Bytes shortBank = bank;
  shortBank.insert(shortBank.end(), content.begin(), content.end());
  exportAndCheck(name, shortBank);
  if (!content.empty()) {
    constexpr std::size_t kFullBankSize = 65024;
    for (std::size_t i = 0; bank.size() < kFullBankSize; ++i) bank.push_back(content[i % content.size()]);
    exportAndCheck(name, bank);
  }

  validateVoiceFrame(content);
  jsonText(Json(safeFileStem(name)), 0);
  uniqueVoiceOutputNames({name, name + "/" + name, baseName(name)});
}

}  // namespace vexmoor::fuzz
