#include "vexmoor/intake/detection.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "vexmoor/common/name_suffix.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor {
namespace {

// One row of the name table: the detection a known file-name suffix gives.
struct NameRule {
  std::initializer_list<std::string_view> suffixes;  // ".mid" style, matched ignoring case
  char letter;                                       // or a letter and two digits
  const char* type;
  const char* label;
  const char* confidence;
  bool unsupported;
  const char* supportedExport;
  const char* futureDecoder;
  const char* note;
};

const std::array<NameRule, 13>& nameRules() {
  static const std::array<NameRule, 13> rules = {{
      {{}, 'X', "midi", "SY99 Standard MIDI File", "likely", false, "midi", nullptr,
       "SY99 manual lists X01-X99 as Standard MIDI File format 0; confirm by MThd header when "
       "possible."},
      {{".mid", ".midi"}, 0, "midi", "Standard MIDI File", "likely", false, "midi", nullptr,
       "MIDI extension; confirm by MThd header when possible."},
      {{".syx"}, 0, "sysex", "SysEx File", "likely", false, "sysex", nullptr,
       "SYX extension is commonly used for raw SysEx dumps."},
      {{}, 'T', "all-data", "Yamaha SY All Data container", "likely", false, "raw-preservation",
       "TXX_CONTAINER_ANALYSIS",
       "SY99 documentation lists T01-T99 as all data. The container is scanned for embedded MIDI, "
       "Yamaha SysEx, and proprietary sequence blocks; full Yamaha sequencer event decoding is "
       "still research work."},
      {{}, 'M', "kseq-candidate", "Yamaha KSEQ Candidate", "likely", true, "raw-preservation",
       "KSEQ_TO_MIDI_PLANNED",
       "Manuals list M01-M99 as KSEQ-related one-song files. KSEQ is not a Standard MIDI File; "
       "KSEQ to MIDI conversion is planned but not implemented. A backup keeps the raw file for "
       "future decoding."},
      {{}, 'J', "voice-bank", "Likely Yamaha Synthesizer All", "unsupported", true, nullptr, nullptr,
       "Manuals list J01-J99 for SY77/SY99 synthesizer-all data; decoder not implemented yet."},
      {{}, 'K', "sequence", "Yamaha Kxx Sequence Candidate", "likely", true, "raw-preservation",
       nullptr,
       "Manuals list K01-K99 for sequencer-related data. Full native decoder support is not "
       "implemented; clean MIDI export is experimental and best-effort, and a backup keeps the raw "
       "file unchanged."},
      {{}, 'L', "sequence", "Likely Yamaha ESEQ", "unsupported", true, nullptr, nullptr,
       "SY99 manual lists L01-L99 as ESEQ; decoder not implemented yet."},
      {{}, 'A', "sequence", "Likely Yamaha NSEQ", "unsupported", true, nullptr, nullptr,
       "SY99 appendix lists A01-A99 for SY77 NSEQ among other Yamaha products; decoder not "
       "implemented yet."},
      {{}, 'W', "sample", "Likely SY99 Sample", "unsupported", true, nullptr, nullptr,
       "SY99 manual lists W01-W99 as sample data; decoder not implemented yet."},
      {{}, 'C', "card", "Likely SY99 Card Data", "unsupported", true, nullptr, nullptr,
       "SY99 manual lists C01-C99 as card data; decoder not implemented yet."},
      {{}, 'B', "mdr", "Likely SY99 MDR Data", "unsupported", true, nullptr, nullptr,
       "SY99 manual lists B01-B99 as MDR data; decoder not implemented yet."},
      {{".img", ".ima", ".dsk", ".hfe", ".scp"}, 0, "disk-image", "Disk Image", "unsupported", true,
       nullptr, nullptr, "Image selected; filesystem parsing is future work."},
  }};
  return rules;
}

bool matches(const NameRule& rule, std::string_view name) {
  if (rule.letter != 0) return hasLetterDigitsSuffix(name, rule.letter);
  return std::any_of(rule.suffixes.begin(), rule.suffixes.end(),
                     [name](std::string_view suffix) { return endsWithIgnoringCase(name, suffix); });
}

Detection fromRule(const NameRule& rule) {
  Detection detection{rule.type, rule.label, rule.confidence, {rule.note}, rule.unsupported, {}, {}};
  if (rule.supportedExport != nullptr) detection.supportedExport = rule.supportedExport;
  if (rule.futureDecoder != nullptr) detection.futureDecoder = rule.futureDecoder;
  return detection;
}

bool beginsWith(ByteView content, std::string_view prefix) {
  return content.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), content.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

Detection detectFileType(std::string_view name, ByteView content) {
  if (beginsWith(content, "MThd")) {
    return {"midi", "Standard MIDI File", "confirmed", {"Detected by MThd header."}, false, "midi",
            {}};
  }
  if (!content.empty() && content.front() == 0xF0 &&
      std::find(content.begin(), content.end(), 0xF7) != content.end()) {
    return {"sysex",
            "Raw SysEx Data",
            content.back() == 0xF7 ? "confirmed" : "likely",
            {"Detected MIDI SysEx framing byte F0 with an F7 terminator present."},
            false,
            "sysex",
            {}};
  }
  for (const NameRule& rule : nameRules()) {
    if (matches(rule, name)) return fromRule(rule);
  }
  return {"unknown",
          "Unknown",
          "unknown",
          {"No supported signature or known Yamaha suffix was detected."},
          true,
          "raw-preservation",
          {}};
}

Json toJson(const Detection& detection) {
  Json json = Json::object();
  json["type"] = detection.type;
  json["label"] = detection.label;
  json["confidence"] = detection.confidence;
  json["notes"] = detection.notes;
  json["unsupported"] = detection.unsupported;
  if (detection.supportedExport) json["supportedExport"] = *detection.supportedExport;
  if (detection.futureDecoder) json["futureDecoder"] = *detection.futureDecoder;
  return json;
}

}  // namespace vexmoor
