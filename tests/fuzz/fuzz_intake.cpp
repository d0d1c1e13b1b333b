/*
 * Runs detection, the signature, path helpers and the scanned-file reader on one name and content,
 * trapping when a property fails: a single detection note, a non-empty signature that the record
 * repeats, container analysis exactly for type "all-data", and a preview sized to the first 64
 * bytes.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz_routes.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::fuzz {
namespace {

// A modification time taken from the content, within the range a
// JavaScript Date can hold.
std::int64_t timeFrom(ByteView content) {
  std::int64_t time = 0;
  // Copies at most eight bytes; with shorter content the remaining bytes of time stay zero.
  std::memcpy(&time, content.data(), std::min(sizeof time, content.size()));
  constexpr std::int64_t kLimit = 8'640'000'000'000'000;
  return std::clamp(time, -kLimit, kLimit);
}

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

void fuzzIntake(const std::string& name, ByteView content) {
  const Detection detection = detectFileType(name, content);
  require(detection.notes.size() == 1);

  const std::string signature = signatureOf(content.first(std::min<std::size_t>(512, content.size())));
  require(!signature.empty());
  (void)extensionOf(name);
  const bool ignored = isIgnoredPath(name);
  const bool topLevel = isTopLevelPath(name);
  (void)ignored;
  (void)topLevel;

  const PickedFile picked{name, content.size(), content.empty() ? 0 : timeFrom(content), name};
  const ScannedFile file = readScannedFile(picked, content, DigestService::available);
  require(file.signature == signature);
  require(file.containerAnalysis.has_value() == (file.detection.type == "all-data"));
  // Three characters per byte less one: 2 bytes give 5, and 100 bytes cap at 64*3-1 = 191.
  require(file.hexPreview.size() == (std::min<std::size_t>(64, content.size()) * 3) -
                                        (content.empty() ? 0 : 1));
  (void)isVoiceBankFile(file);
  (void)jsonText(toJson(file), 2);
}

}  // namespace vexmoor::fuzz
