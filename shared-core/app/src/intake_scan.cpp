#include <algorithm>

#include "vexmoor/app/intake.hpp"
#include "vexmoor/common/sha256.hpp"

namespace vexmoor::app {
namespace {

bool isDigestText(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

// The front end's digest is taken as given: hashing again here would undo
// the point of its digest service.
Result<ScannedFile> scanFile(const PickedFile& file, ByteSpan content, std::string_view sha256) {
  if (!sha256.empty() && !isDigestText(sha256)) {
    return makeError(ErrorCode::invalidInput, "sha256: expected 64 lower-case hexadecimal digits or nothing");
  }
  ScannedFile scanned = readScannedFile(file, content, DigestService::unavailable);
  if (!sha256.empty()) scanned.sha256 = std::string(sha256);
  return scanned;
}

std::string sha256Hex(ByteSpan content) { return vexmoor::sha256Hex(content); }

}  // namespace vexmoor::app
