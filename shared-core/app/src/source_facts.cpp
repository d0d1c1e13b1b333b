#include "vexmoor/app/source_facts.hpp"

#include <algorithm>
#include <vector>

#include "interface_json.hpp"
#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/summary_terms.hpp"
#include "vexmoor/export/sysex_summary.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor::app {
namespace {

bool isSequenceLike(const ScannedFile& file) {
  const std::string& type = file.detection.type;
  return type == "sequence" || type == "kseq-candidate" || type == "all-data";
}

template <class Test>
std::size_t countOf(const std::vector<ScannedFile>& files, Test test) {
  return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), test));
}

}  // namespace

Reply sourceFacts(std::string_view filesJson) {
  return guarded([&] {
    const auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.error());
    return sourceFacts(*files);
  });
}

Reply sourceFacts(const std::vector<ScannedFile>& records) {
  return guarded([&] {
    const std::vector<ScannedFile>* files = &records;
    const DiskSummary disk = summarizeDisk(*files);
    const SysexSummary sysex = summarizeSysex(*files);
    const std::size_t voiceBanks = countOf(*files, [](const ScannedFile& f) { return isVoiceBankFile(f); });
    const std::size_t kxx = countOf(*files, [](const ScannedFile& f) { return isKxxOrKseqFile(f); });
    const std::size_t t01 = countOf(*files, [](const ScannedFile& f) { return isT01Container(f); });
    const bool decoderPending =
        std::find(disk.states.begin(), disk.states.end(), "decoder-pending") != disk.states.end();

    Json facts = Json::object();
    facts["diskSummary"] = toJson(disk);
    facts["sysexSummary"] = toJson(sysex);
    facts["canExportMidi"] = disk.canExportMidi;
    // EXPORT MIDI explains the T01 decoder gap rather than finding no data.
    facts["midiDecoderPending"] = !disk.canExportMidi && decoderPending;
    facts["canRunSysexExport"] = sysex.canExport || voiceBanks > 0;
    facts["sequenceLike"] = countOf(*files, isSequenceLike);
    facts["kxxFiles"] = kxx;
    facts["t01Containers"] = t01;
    facts["unsupported"] = countOf(*files, [](const ScannedFile& f) { return f.detection.unsupported; });
    facts["voiceBankFiles"] = voiceBanks;
    facts["lcdStatusAfterLoad"] = kxx > 0 || t01 > 0 ? "kseqExperimental" : "sourceSelected";
    return answer(facts);
  });
}

}  // namespace vexmoor::app
