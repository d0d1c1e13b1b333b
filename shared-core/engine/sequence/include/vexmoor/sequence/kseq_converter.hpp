#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/enum_names.hpp"

// The strict converter for KSEQ one-song candidates: a fixed layout (marker,
// channel table, track data at 0x1000) and a small event grammar. Either the
// whole track data parses and holds notes, or nothing is converted.
namespace vexmoor {

enum class KseqStatus : std::uint8_t { success, unsupported, failure };
inline constexpr std::string_view kKseqStatusNames[] = {"success", "unsupported", "failure"};
constexpr std::span<const std::string_view> enumNames(KseqStatus) { return kKseqStatusNames; }

struct KseqConversionResult {
  KseqStatus status = KseqStatus::unsupported;
  std::optional<std::string> reason;  // with unsupported and failure
  std::optional<Bytes> midiBytes;     // the format 0 file, only with success
};

KseqConversionResult convertKseqCandidate(ByteView fileBytes);

}  // namespace vexmoor
