/*
 * Classifies a scanned file into a Detection, checking its content before its name. detectFileType
 * looks first for a Standard MIDI header and then for SysEx framing. Only when neither is found
 * does it walk the name table in order and turn the first matching row into a Detection through
 * fromRule. A row matches either a letter followed by two digits, as in .K01, or one of its
 * extensions, with ASCII case ignored in both. A name that fits no row gives an unknown detection,
 * flagged unsupported but still kept as raw data.
 */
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
  // A nonzero letter makes matches() use only the letter-and-two-digits test and ignore suffixes;
  // rows with letter 0 rely on their suffix list instead.
  char letter;                                       // or a letter and two digits
  DetectionType type;
  const char* label;
  DetectionConfidence confidence;
  // Copied unchanged into the Detection and independent of confidence, so the M and K rows are
  // likely yet still unsupported.
  bool unsupported;
  std::optional<SupportedExport> supportedExport;
  std::optional<FutureDecoder> futureDecoder;
  const char* note;
};

// Rows are tried top to bottom and the first match wins. No two rows can match the same name:
// letter rows need two digits after distinct letters, and the extension lists do not overlap. The
// array size must equal the row count.
const std::array<NameRule, 13>& nameRules() {
  static const std::array<NameRule, 13> rules = {{
      {{}, 'X', DetectionType::midi, "SY99 Standard MIDI File",
       DetectionConfidence::likely, false, SupportedExport::midi, std::nullopt,
       "SY99 manual lists X01-X99 as Standard MIDI File format 0; confirm by MThd header when "
       "possible."},
      {{".mid", ".midi"}, 0, DetectionType::midi, "Standard MIDI File",
       DetectionConfidence::likely, false, SupportedExport::midi, std::nullopt,
       "MIDI extension; confirm by MThd header when possible."},
      {{".syx"}, 0, DetectionType::sysex, "SysEx File",
       DetectionConfidence::likely, false, SupportedExport::sysex, std::nullopt,
       "SYX extension is commonly used for raw SysEx dumps."},
      {{}, 'T', DetectionType::allData, "Yamaha SY All Data container",
       DetectionConfidence::likely, false, SupportedExport::rawPreservation, FutureDecoder::txxContainerAnalysis,
       "SY99 documentation lists T01-T99 as all data. The container is scanned for embedded MIDI, "
       "Yamaha SysEx, and proprietary sequence blocks; full Yamaha sequencer event decoding is "
       "still research work."},
      {{}, 'M', DetectionType::kseqCandidate, "Yamaha KSEQ Candidate",
       DetectionConfidence::likely, true, SupportedExport::rawPreservation, FutureDecoder::kseqToMidiPlanned,
       "Manuals list M01-M99 as KSEQ-related one-song files. KSEQ is not a Standard MIDI File; "
       "KSEQ to MIDI conversion is planned but not implemented. A backup keeps the raw file for "
       "future decoding."},
      {{}, 'J', DetectionType::voiceBank, "Likely Yamaha Synthesizer All",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "Manuals list J01-J99 for SY77/SY99 synthesizer-all data; decoder not implemented yet."},
      {{}, 'K', DetectionType::sequence, "Yamaha Kxx Sequence Candidate",
       DetectionConfidence::likely, true, SupportedExport::rawPreservation, std::nullopt,
       "Manuals list K01-K99 for sequencer-related data. Full native decoder support is not "
       "implemented; clean MIDI export is experimental and best-effort, and a backup keeps the raw "
       "file unchanged."},
      {{}, 'L', DetectionType::sequence, "Likely Yamaha ESEQ",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "SY99 manual lists L01-L99 as ESEQ; decoder not implemented yet."},
      {{}, 'A', DetectionType::sequence, "Likely Yamaha NSEQ",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "SY99 appendix lists A01-A99 for SY77 NSEQ among other Yamaha products; decoder not "
       "implemented yet."},
      {{}, 'W', DetectionType::sample, "Likely SY99 Sample",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "SY99 manual lists W01-W99 as sample data; decoder not implemented yet."},
      {{}, 'C', DetectionType::card, "Likely SY99 Card Data",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "SY99 manual lists C01-C99 as card data; decoder not implemented yet."},
      {{}, 'B', DetectionType::mdr, "Likely SY99 MDR Data",
       DetectionConfidence::unsupported, true, std::nullopt, std::nullopt,
       "SY99 manual lists B01-B99 as MDR data; decoder not implemented yet."},
      {{".img", ".ima", ".dsk", ".hfe", ".scp"}, 0, DetectionType::diskImage, "Disk Image", DetectionConfidence::unsupported, true,
       std::nullopt, std::nullopt, "Image selected; filesystem parsing is future work."},
  }};
  return rules;
}

// With letter 'K', the name song.k12 matches, while song.k1 and song.kseq do not.
bool matches(const NameRule& rule, std::string_view name) {
  if (rule.letter != 0) return hasLetterDigitsSuffix(name, rule.letter);
  return std::any_of(rule.suffixes.begin(), rule.suffixes.end(),
                     [name](std::string_view suffix) { return endsWithIgnoringCase(name, suffix); });
}

// The row's single note becomes a one-entry notes list.
Detection fromRule(const NameRule& rule) {
  return {rule.type, rule.label, rule.confidence, {rule.note}, rule.unsupported, rule.supportedExport,
          rule.futureDecoder};
}

// Each prefix char is compared as an unsigned byte, so the result does not depend on whether char
// is signed; content shorter than the prefix never matches.
bool beginsWith(ByteView content, std::string_view prefix) {
  return content.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), content.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

Detection detectFileType(std::string_view name, ByteView content) {
  // A header beats the name: a file named SONG.K01 whose bytes start with MThd is reported as a
  // confirmed MIDI file, not as a sequence.
  if (beginsWith(content, "MThd")) {
    return {DetectionType::midi, "Standard MIDI File", DetectionConfidence::confirmed, {"Detected by MThd header."},
            false, SupportedExport::midi, {}};
  }
  // SysEx needs F0 as the first byte and an F7 anywhere after it; the empty check keeps front()
  // from being read on empty content.
  if (!content.empty() && content.front() == 0xF0 &&
      std::find(content.begin(), content.end(), 0xF7) != content.end()) {
    // Confidence depends on where the F7 sits: F0 43 F7 ends on F7 and is confirmed, while F0 F7
    // 00 only holds one inside and is likely.
    return {DetectionType::sysex,
            "Raw SysEx Data",
            content.back() == 0xF7 ? DetectionConfidence::confirmed : DetectionConfidence::likely,
            {"Detected MIDI SysEx framing byte F0 with an F7 terminator present."},
            false,
            SupportedExport::sysex,
            {}};
  }
  // Reached only when neither content signature matched, which includes all empty content.
  for (const NameRule& rule : nameRules()) {
    if (matches(rule, name)) return fromRule(rule);
  }
  // No signature and no known suffix: the file is still listed, with raw preservation as its only
  // export.
  return {DetectionType::unknown,
          "Unknown",
          DetectionConfidence::unknown,
          {"No supported signature or known Yamaha suffix was detected."},
          true,
          SupportedExport::rawPreservation,
          {}};
}

}  // namespace vexmoor
