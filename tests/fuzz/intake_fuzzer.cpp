/*
 * Splits each input with namedInput into a name and content, then runs detection, the signature of
 * the first 512 bytes, path helpers and the scanned-file reader on them, aborting through require
 * with a message that names the first property to fail.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz_input.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/file_classes.hpp"
#include "vexmoor/intake/scanned_file.hpp"

namespace vexmoor::fuzz {
namespace {

// A modification time taken from the content, within the range a
// JavaScript Date can hold.
std::int64_t timeFrom(ByteView content) {
  std::int64_t time = 0;
  // At most eight bytes are copied, so a 3-byte content fills only the low-address bytes and the
  // rest stay zero.
  std::memcpy(&time, content.data(), std::min(sizeof time, content.size()));
  constexpr std::int64_t kLimit = 8'640'000'000'000'000;
  return std::clamp(time, -kLimit, kLimit);
}

}  // namespace

// Intake and detection: a file's name and bytes become a scanned record.
void fuzzIntake(const std::string& name, ByteView content) {
  const Detection detection = detectFileType(name, content);
  require(detection.notes.size() == 1, "one detection note");

  const std::string signature = signatureOf(content.first(std::min<std::size_t>(512, content.size())));
  require(!signature.empty(), "a signature");
  (void)extensionOf(name);
  const bool ignored = isIgnoredPath(name);
  const bool topLevel = isTopLevelPath(name);
  (void)ignored;
  (void)topLevel;

  // Empty content gets time zero rather than going through timeFrom; the name doubles as the
  // picked file's path.
  const PickedFile picked{name, content.size(), content.empty() ? 0 : timeFrom(content), name};
  const ScannedFile file = readScannedFile(picked, content, DigestService::available);
  require(file.signature == signature, "the record keeps the signature");
  require(file.containerAnalysis.has_value() == (file.detection.type == DetectionType::allData),
          "only All Data files are analysed");
  // The preview is three characters per byte less one: 2 bytes give 5, and 100 bytes are capped at
  // 64 for 191.
  require(file.hexPreview.size() == (std::min<std::size_t>(64, content.size()) * 3) -
                                        (content.empty() ? 0 : 1),
          "the preview covers the first 64 bytes");
  (void)isVoiceBankFile(file);
  (void)jsonText(toJson(file), 2);
}

}  // namespace vexmoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vexmoor::fuzz::NamedInput input = vexmoor::fuzz::namedInput(data, size);
  vexmoor::fuzz::fuzzIntake(input.name, input.content);
  return 0;
}
