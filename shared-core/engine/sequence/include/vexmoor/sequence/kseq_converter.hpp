#pragma once

#include <optional>
#include <string>

#include "vexmoor/common/bytes.hpp"

// The strict converter for KSEQ one-song candidates: a fixed layout (marker,
// channel table, track data at 0x1000) and a small event grammar. Either the
// whole track data parses and holds notes, or nothing is converted.
namespace vexmoor {

enum class KseqStatus { success, unsupported, failure };

struct KseqConversionResult {
  KseqStatus status = KseqStatus::unsupported;
  std::optional<std::string> reason;  // with "unsupported" and "failure"
  std::optional<Bytes> midiBytes;     // the format 0 file, only with "success"
};

// "success", "unsupported" or "failure".
const char* kseqStatusText(KseqStatus status);

KseqConversionResult convertKseqCandidate(ByteView fileBytes);

}  // namespace vexmoor
