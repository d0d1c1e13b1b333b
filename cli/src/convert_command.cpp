#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "commands.hpp"
#include "convert_routes.hpp"
#include "vexmoor/intake/detection.hpp"
#include "vexmoor/intake/scanned_file.hpp"
#include "vexmoor/sequence/kxx_names.hpp"

namespace vexmoor::cli {
namespace {

constexpr const char* kConvertUsage = "usage: vexmoor-cli convert FILE --out DIR";

struct ConvertArguments {
  std::filesystem::path file;
  std::filesystem::path outDir;
};

std::optional<ConvertArguments> parseConvertArguments(const Arguments& args) {
  std::optional<std::filesystem::path> file;
  std::optional<std::filesystem::path> outDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (outDir || i + 1 == args.size()) return std::nullopt;
      outDir = args[++i];
    } else if (args[i].rfind("--", 0) == 0 || file) {
      return std::nullopt;
    } else {
      file = args[i];
    }
  }
  if (!file || !outDir || outDir->empty()) return std::nullopt;
  return ConvertArguments{*file, *outDir};
}

std::optional<Bytes> readWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace

int runConvert(const Arguments& args) {
  const std::optional<ConvertArguments> parsed = parseConvertArguments(args);
  if (!parsed) {
    std::cerr << kConvertUsage << "\n";
    return 2;
  }
  const std::optional<Bytes> content = readWholeFile(parsed->file);
  if (!content) {
    std::cerr << "vexmoor-cli convert: cannot read " << parsed->file.string() << "\n";
    return 2;
  }
  const std::string name = parsed->file.filename().string();
  PickedFile picked;
  picked.name = name;
  picked.size = content->size();
  const ScannedFile scanned = readScannedFile(picked, *content, DigestService::unavailable);

  if (isVoiceBankFile(scanned)) return convertVoiceBankFile(name, *content, parsed->outDir);
  if (isKxxFileName(name)) return convertKxxFile(name, *content, parsed->outDir);
  if (scanned.detection.type == "kseq-candidate") return convertKseqFile(name, *content, parsed->outDir);
  std::cerr << "vexmoor-cli convert: " << name
            << " is neither a voice bank (a .Tnn or .Jnn file beginning \"SY1 ALL\" or \"SY1 SYNALL\"), "
               "a Kxx sequence nor a KSEQ candidate (.Mnn); nothing converted\n";
  return 2;
}

}  // namespace vexmoor::cli
