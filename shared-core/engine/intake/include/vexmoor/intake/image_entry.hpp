#pragma once

#include <string>
#include <vector>

#include "vexmoor/common/record_fields.hpp"

namespace vexmoor {

// Damage met while reading a file out of a disk image: a code for the
// window's texts ("chain-loop", "bad-sectors", ...) and the English sentence.
struct ImageWarning {
  std::string code;
  std::string text;
};

// The warning that marks a file recovered from a deleted directory entry.
inline constexpr const char* kRecoveredCode = "recovered";

// Where a file read out of a disk image lies in the image's volume.
struct ImageEntry {
  std::string volumePath;  // "SONGS/My song.T01"
  std::string shortName;   // "MYSONG~1.T01"
  std::vector<ImageWarning> warnings;  // empty when a live file was read intact; "recovered" first when recovered
};

// The warning sentences joined by single spaces.
std::string imageDamageText(const ImageEntry& entry);

template <class V, FieldsOf<ImageWarning> R>
void fields(V& v, R& r) {
  v.field("code", r.code);
  v.field("text", r.text);
}

template <class V, FieldsOf<ImageEntry> R>
void fields(V& v, R& r) {
  v.field("volumePath", r.volumePath);
  v.field("shortName", r.shortName);
  v.field("warnings", r.warnings);
}

}  // namespace vexmoor
