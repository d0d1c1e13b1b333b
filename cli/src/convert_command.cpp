/*
 * Implements the convert subcommand: it parses FILE and --out DIR and reads the whole file. It
 * then passes the file's name and bytes to app::convertFile, writes each converted file into the
 * output folder and prints the report as pretty JSON. Exit code 2 means bad arguments, unreadable
 * input or a file no converter takes. Exit code 1 means a write failed or nothing was produced.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <variant>

#include "commands.hpp"
#include "vexmoor/app/messages.hpp"
#include "json_output.hpp"
#include "output_folder.hpp"
#include "vexmoor/app/convert.hpp"
#include "vexmoor/native/utf8_path.hpp"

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
      // A second --out, or --out as the last argument, rejects the whole line.
      if (outDir || i + 1 == args.size()) return std::nullopt;
      outDir = native::utf8Path(args[++i]);
    } else if (args[i].rfind("--", 0) == 0 || file) {
      return std::nullopt;
    } else {
      file = native::utf8Path(args[i]);
    }
  }
  // Both are required, and an empty folder such as --out "" is refused.
  if (!file || !outDir || outDir->empty()) return std::nullopt;
  return ConvertArguments{*file, *outDir};
}

// The file's bytes, or why they cannot be had.
std::variant<std::vector<std::uint8_t>, std::string> readWholeFile(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code overload keeps status from throwing; not_found is tested first so a missing
  // file gets its own message.
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return "no such file: " + path.string();
  if (error) return "cannot read " + path.string() + ": " + error.message();
  if (fs::is_directory(status)) return path.string() + " is a folder; convert takes one file";
  if (!fs::is_regular_file(status)) return path.string() + " is not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path.string() + ": " + std::strerror(errno);
  // Reads unformatted bytes up to end of file.
  std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only bad() counts, since reaching end of file normally sets eof and fail.
  if (in.bad()) return "cannot read " + path.string() + ": " + std::strerror(errno);
  return content;
}

}  // namespace

int runConvert(const Arguments& args) {
  const std::optional<ConvertArguments> parsed = parseConvertArguments(args);
  if (!parsed) {
    std::cerr << kConvertUsage << "\n";
    return 2;
  }
  const auto read = readWholeFile(parsed->file);
  if (const std::string* why = std::get_if<std::string>(&read)) {
    std::cerr << "vexmoor-cli convert: " << app::shownText(*why) << "\n";
    return 2;
  }
  const auto& content = std::get<std::vector<std::uint8_t>>(read);
  // The name only, so "/disks/SONG.K01" gives "SONG.K01".
  const std::string name = parsed->file.filename().string();
  const app::Conversion conversion = app::convertFile(name, content);
  if (conversion.route == app::ConversionRoute::none) {
    std::cerr << "vexmoor-cli convert: " << app::shownText(name)
              << " is neither a voice bank (a .Tnn or .Jnn file beginning \"SY1 ALL\" or \"SY1 SYNALL\"), "
                 "a Kxx sequence nor a KSEQ candidate (.Mnn); nothing converted\n";
    return 2;
  }
  // Written in order; a file that would replace different bytes stops the
  // command, and what was written before it stays.
  for (const app::ConvertedFile& file : conversion.files) {
    // A non-empty answer is the error text; files already written stay in place.
    if (const auto error = writeOutputFile(parsed->outDir, file.path, file.bytes)) {
      std::cerr << "vexmoor-cli convert: " << app::shownText(*error) << "\n";
      return 1;
    }
  }
  std::cout << app::json::pretty(conversion.report) << "\n";
  // The report is printed even when nothing was produced, and the exit code is then 1.
  return conversion.produced ? 0 : 1;
}

}  // namespace vexmoor::cli
