#include "interface_json.hpp"
#include "vexmoor/app/json.hpp"

namespace vexmoor::app::json {

Json toJson(const SourceFacts& facts) {
  Json json = jsonObject(11);
  json["diskSummary"] = vexmoor::toJson(facts.diskSummary);
  json["sysexSummary"] = vexmoor::toJson(facts.sysexSummary);
  json["canExportMidi"] = facts.canExportMidi;
  json["midiDecoderPending"] = facts.midiDecoderPending;
  json["canRunSysexExport"] = facts.canRunSysexExport;
  json["sequenceLike"] = facts.sequenceLike;
  json["kxxFiles"] = facts.kxxFiles;
  json["t01Containers"] = facts.t01Containers;
  json["unsupported"] = facts.unsupported;
  json["voiceBankFiles"] = facts.voiceBankFiles;
  json["lcdStatusAfterLoad"] =
      facts.lcdStatusAfterLoad == LcdStatus::kseqExperimental ? "kseqExperimental" : "sourceSelected";
  return json;
}

Reply sourceFacts(std::string_view filesJson) {
  return guarded([&] {
    const auto files = readArgument<std::vector<ScannedFile>>("files", filesJson);
    if (!files) return Reply::failure(files.error());
    return answer(toJson(app::sourceFacts(*files)));
  });
}

}  // namespace vexmoor::app::json
