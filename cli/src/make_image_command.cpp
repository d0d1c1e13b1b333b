/*
 * Runs make-image in this order: parse the arguments, replace a backup package with its
 * original_files folder, check the output path, read the source, then let the app layer choose the
 * files, build and check the request, and make the image. The image is then written as a new file
 * and its record printed as JSON. Argument and read problems exit with 2; a refused request or a
 * failed build or write exits with 1. Bytes stored at a location are read only after the request
 * has passed.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>

#include "commands.hpp"
#include "path_within.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/app/make_image.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/common/enum_names.hpp"
#include "vexmoor/native/package_files.hpp"
#include "vexmoor/native/utf8_path.hpp"

// make-image: a floppy image for an instrument or a floppy emulator, made
// from the files of a source, written as a new file.
namespace vexmoor::cli {
namespace {

namespace fs = std::filesystem;

struct MakeImageArguments {
  std::string source;
  // This is only a default; parsing refuses to finish unless --format was given.
  app::ImageFormat format = app::ImageFormat::sector720k;
  fs::path out;
  std::string label;
  bool all = false;
};

// Throws std::invalid_argument with a one-line reason.
MakeImageArguments parseMakeImageArguments(const Arguments& args) {
  MakeImageArguments parsed;
  // The set holds the name of each option once it is given, so a repeated option is refused; it is
  // also checked later to see whether --format and --out were given at all.
  std::set<std::string> given;
  std::optional<std::string> source;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--all") {
      if (!given.insert(arg).second) throw std::invalid_argument("--all is given twice");
      parsed.all = true;
      continue;
    }
    const bool valued = arg == "--format" || arg == "--out" || arg == "--label";
    if (!valued) {
      // --mock is the one double-dash word accepted as a SOURCE; any other unknown --word is an
      // error rather than a path.
      if (arg.starts_with("--") && arg != "--mock") throw std::invalid_argument("unknown option " + arg);
      if (source) throw std::invalid_argument("more than one SOURCE: " + *source + ", " + arg);
      source = arg;
      continue;
    }
    // A valued option given as the last argument has nothing to take, so "--out" on its own fails
    // here.
    if (i + 1 == args.size()) throw std::invalid_argument(arg + " needs a value");
    // The value is taken even if it begins with --, so "--label --all" sets the label to "--all".
    const std::string& value = args[++i];
    if (!given.insert(arg).second) throw std::invalid_argument(arg + " is given twice");
    if (arg == "--format") {
      const std::optional<app::ImageFormat> format = enumFromName<app::ImageFormat>(value);
      if (!format) throw std::invalid_argument("--format must be 720k, 1440k, hfe-720k or hfe-1440k, not " + value);
      parsed.format = *format;
    } else if (arg == "--out") {
      if (value.empty()) throw std::invalid_argument("--out needs a file");
      parsed.out = native::utf8Path(value);
    } else {
      parsed.label = value;
    }
  }
  if (!source) throw std::invalid_argument("missing SOURCE (a folder, a disk image, a backup package or --mock)");
  if (!given.contains("--format")) throw std::invalid_argument("missing --format 720k|1440k|hfe-720k|hfe-1440k");
  if (!given.contains("--out")) throw std::invalid_argument("missing --out FILE");
  parsed.source = *source;
  return parsed;
}

// A backup package gives the files it keeps unchanged.
std::string sourceFolderOf(const std::string& source) {
  std::error_code error;
  const fs::path folder = native::utf8Path(source);
  const fs::path originals = folder / "original_files";
  // Both the original_files folder and manifest.json must be present; a folder with only one of
  // them is read as an ordinary source. The error_code overloads make an unreadable path answer
  // false rather than throw.
  if (fs::is_directory(originals, error) && fs::is_regular_file(folder / "manifest.json", error)) {
    return originals.string();
  }
  return source;
}

// Throws std::invalid_argument when the image must not be written there.
void checkTarget(const MakeImageArguments& parsed) {
  std::error_code error;
  // symlink_status looks at the link itself, so even a dangling symlink at --out counts as
  // existing and is refused.
  if (fs::exists(fs::symlink_status(parsed.out, error))) {
    throw std::invalid_argument(parsed.out.string() + " already exists; make-image never replaces a file");
  }
  const fs::path sourcePath = native::utf8Path(parsed.source);
  // Only a real folder source is checked; a disk image file or --mock has no folder for the image
  // to land in.
  if (parsed.source != "--mock" && fs::is_directory(sourcePath, error) && isWithin(parsed.out, sourcePath)) {
    throw std::invalid_argument("the image " + parsed.out.string() + " would be inside the source folder " +
                                parsed.source + "; the source is only ever read, choose another --out");
  }
}

// The bytes of the chosen files, read only now that they are known to fit.
// Throws SourceReadError.
std::vector<Bytes> contentsOf(const SourceRead& read, const std::vector<std::size_t>& chosen) {
  // The image is loaded at the first chosen entry that lies inside it, then reused for every later
  // entry.
  std::optional<Bytes> image;
  std::vector<Bytes> contents;
  for (const std::size_t index : chosen) {
    const SourceContent& content = read.contents[index];
    // An empty location means the read already holds these bytes.
    if (content.location.empty()) {
      contents.push_back(content.bytes);
      continue;
    }
    if (!content.insideImage) {
      Result<Bytes> bytes = native::readFileBytes(content.location);
      if (!bytes) throw SourceReadError(bytes.errorText());
      contents.push_back(std::move(*bytes));
      continue;
    }
    if (!image) {
      Result<Bytes> bytes = native::readFileBytes(content.location);
      if (!bytes) throw SourceReadError(bytes.errorText());
      image = std::move(*bytes);
    }
    // read.files and read.contents share their indexes, so the same index gives imageEntryBytes
    // the entry's record.
    Result<Bytes> bytes = app::imageEntryBytes(*image, read.files[index]);
    if (!bytes) throw SourceReadError("cannot read " + read.files[index].path + ": " + bytes.errorText());
    contents.push_back(std::move(*bytes));
  }
  return contents;
}

int fail(int code, const std::string& why) {
  std::cerr << "vexmoor-cli make-image: " << app::shownText(why) << "\n";
  return code;
}

}  // namespace

int runMakeImage(const Arguments& args) {
  MakeImageArguments parsed;
  SourceRead read;
  try {
    parsed = parseMakeImageArguments(args);
    // The source is replaced before checkTarget, so for a backup package the inside-the-source
    // check runs against its original_files folder.
    parsed.source = sourceFolderOf(parsed.source);
    checkTarget(parsed);
    // The read is always recursive, because make-image takes no --no-recursive.
    read = readSource(parsed.source, true);
  } catch (const std::exception& error) {
    return fail(2, error.what());
  }

  const std::vector<std::size_t> chosen = app::filesForImage(read.source.kind, read.files, parsed.all);
  const Result<app::ImageRequest> request = app::imageRequest(parsed.format, parsed.label, read.files, chosen);
  if (!request) return fail(1, request.errorText());
  if (const auto refusal = app::imageRefusal(*request)) return fail(1, refusal->text);
  std::vector<Bytes> contents;
  try {
    contents = contentsOf(read, chosen);
  } catch (const std::exception& error) {
    return fail(2, error.what());
  }
  // The spans only view contents, so contents must outlive makeImage.
  const std::vector<app::ByteSpan> spans(contents.begin(), contents.end());
  const Result<app::MadeImage> made = app::makeImage(*request, spans);
  if (!made) return fail(1, made.errorText());
  if (const Result<void> written = native::writeNewFile(parsed.out, made->bytes); !written) {
    return fail(1, written.errorText());
  }
  std::cout << app::json::pretty(made->record) << "\n";
  return 0;
}

}  // namespace vexmoor::cli
