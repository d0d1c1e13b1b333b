#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert_routes.hpp"
#include "output_folder.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/kxx_export.hpp"

// `convert` for sequences: the files a MIDI export package would hold for
// this one file, at the same relative paths.
namespace vexmoor::cli {
namespace {

struct OutputFile {
  std::string relativePath;
  Bytes content;
};

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// As the package writers do: every component of the path made safe once more.
std::string safeRelativePath(const std::string& path) {
  std::string joined;
  for (const std::string& component : sanitizeRelativePath(path)) {
    if (!joined.empty()) joined += "/";
    joined += component;
  }
  return joined;
}

// Writes the files in order and prints {"status", "reason", "written"}.
// A write that fails stops the command: nothing is replaced, exit code 1.
int writeAndAnswer(const std::vector<OutputFile>& files, const std::string& status,
                   const std::optional<std::string>& reason, bool converted,
                   const std::filesystem::path& outDir) {
  Json written = Json::array();
  for (const OutputFile& file : files) {
    if (const auto error = writeOutputFile(outDir, file.relativePath, file.content)) {
      std::cerr << "vexmoor-cli convert: " << *error << "\n";
      return 1;
    }
    written.push_back(file.relativePath);
  }
  Json answer = Json::object();
  answer["status"] = status;
  if (reason) answer["reason"] = *reason;
  answer["written"] = written;
  std::cout << jsonText(answer, 2) << "\n";
  return converted ? 0 : 1;
}

// Why a Kxx file gave no MIDI: the rejection reason, the validator's reason,
// or the selection's decision, in that order of what the debug record holds.
std::optional<std::string> kxxReason(const KxxExportResult& result) {
  if (result.status == "success") return std::nullopt;
  for (const char* key : {"reason", "failureReason", "decision"}) {
    const auto field = result.debugJson.find(key);
    if (field != result.debugJson.end() && field->is_string()) return field->get<std::string>();
  }
  return result.status;
}

}  // namespace

int convertKxxFile(const std::string& name, ByteView content, const std::filesystem::path& outDir) {
  const KxxExportResult result = exportKxxToMidi(content, name);
  const KxxDebugNames debug = kxxDebugNamesFor(result.cleanMidiFileName);
  std::vector<OutputFile> files{
      {safeRelativePath("debug/" + debug.json), textBytes(jsonText(result.debugJson, 2) + "\n")},
      {safeRelativePath("debug/" + debug.text), textBytes(result.debugText)},
  };
  const bool converted = result.status == "success" && result.midiBytes.has_value();
  if (converted) files.push_back({safeRelativePath("midi/" + result.cleanMidiFileName), *result.midiBytes});
  return writeAndAnswer(files, result.status, kxxReason(result), converted, outDir);
}

int convertKseqFile(const std::string& name, ByteView content, const std::filesystem::path& outDir) {
  const KseqConversionResult result = convertKseqCandidate(content);
  std::vector<OutputFile> files;
  const bool converted = result.status == KseqStatus::success && result.midiBytes.has_value();
  if (converted) files.push_back({safeRelativePath("midi/" + midiOutputNameFor(name)), *result.midiBytes});
  return writeAndAnswer(files, kseqStatusText(result.status), result.reason, converted, outDir);
}

}  // namespace vexmoor::cli
