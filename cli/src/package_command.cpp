/*
 * Runs backup, export-midi and export-sysex along one path. It parses --out and --mode and hands
 * the other arguments to the shared source parser, reads the source, picks the parent folder, and
 * refuses a parent inside the source. It then builds the request with a session log like the
 * window's, tells the native driver where each file's bytes are, and runs it. Progress and each
 * unwritten file go to standard error and the new package folder to standard output. Bad arguments
 * or input exit with 2; a failed run or any unwritten file exits with 1.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>

#include "clock.hpp"
#include "commands.hpp"
#include "path_within.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/native/default_output_folder.hpp"
#include "vexmoor/native/native_package_driver.hpp"
#include "vexmoor/native/utf8_path.hpp"

// backup, export-midi and export-sysex: one new package below the output
// folder, written by the same steps the window runs.
namespace vexmoor::cli {
namespace {

struct PackageArguments {
  SourceArguments source;
  std::optional<std::string> out;
  BackupMode mode = BackupMode::file;
};

// "--out PARENT" and "--mode file|file-plus-raw" for every action (the two
// exports always run in file mode, so they refuse a raw image request); the
// rest is SOURCE [--no-recursive]. Throws std::invalid_argument.
PackageArguments parsePackageArguments(const Arguments& args, PackageAction action) {
  // Only backup may also copy a disk image raw; the exports accept file mode alone.
  const bool copiesImage = action == PackageAction::backup;
  PackageArguments parsed;
  Arguments sourceArgs;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool valued = arg == "--out" || arg == "--mode";
    if (!valued) {
      // Every argument other than --out and --mode, including unknown --words, goes to the source
      // parser, which decides on it.
      sourceArgs.push_back(arg);
      continue;
    }
    if (i + 1 == args.size()) throw std::invalid_argument(arg + " needs a value");
    const std::string& value = args[++i];
    // The value is taken before the repeat check, so "--out a --out b" fails as given twice.
    if (!given.insert(arg).second) throw std::invalid_argument(arg + " is given twice");
    if (arg == "--out") {
      if (value.empty()) throw std::invalid_argument("--out needs a folder");
      parsed.out = value;
    } else if (value == "file" || (copiesImage && value == "file-plus-raw")) {
      // The dereference relies on both accepted words, file and file-plus-raw, being BackupMode
      // names.
      parsed.mode = *enumFromName<BackupMode>(value);
    } else if (value == "file-plus-raw") {
      throw std::invalid_argument("--mode file-plus-raw applies to backup only; exports always run in file mode");
    } else {
      throw std::invalid_argument("--mode must be file or file-plus-raw, not " + value);
    }
  }
  parsed.source = parseSourceArguments(sourceArgs);
  return parsed;
}

namespace fs = std::filesystem;

// Keyed and fixed messages rendered in English and stamped now.
void appendMessages(std::vector<std::string>& log, const std::vector<app::Message>& messages) {
  for (const app::Message& message : messages) {
    const std::string text = app::renderMessage(app::Language::en, message);
    // Each line reads the clock as it is rendered, so the lines from one call can differ by a
    // second.
    const LocalTime at = localTimeNow();
    log.push_back(app::logLine(at.hour, at.minute, at.second, text));
  }
}

// The log of a window that has just started and loaded the source, then
// started the action. Throws std::runtime_error.
std::vector<std::string> sessionLog(const SourceRead& read, PackageAction action, BackupMode mode) {
  const LocalTime at = localTimeNow();
  // The order follows the window's: start lines, then the loading messages, then the action's
  // start messages.
  std::vector<std::string> log = app::startLines(at.hour, at.minute, at.second);
  appendMessages(log, app::loadMessages(read.source, read.files));
  const Result<std::vector<app::Message>> started = app::actionStartMessages(action, mode);
  // If the action has no start messages for this mode, the runtime_error thrown here reaches
  // runPackageCommand through packageRequest and ends the command with exit code 2.
  if (!started) throw std::runtime_error(started.errorText());
  appendMessages(log, *started);
  return log;
}

// The request as the window makes it for the source it has loaded.
app::PackageRequest packageRequest(const SourceRead& read, PackageAction action, BackupMode mode) {
  app::PackageRequest request;
  request.action = action;
  request.mode = mode;
  request.source = read.source;
  request.files = read.files;
  request.sessionLog = sessionLog(read, action, mode);
  request.now = nowMillis();
  // Only an image source names an image file, and it uses the source's label.
  if (read.isImage()) request.imageFileName = read.source.label;
  return request;
}

void printProgress(const std::string& command, const ProgressState& progress) {
  std::cerr << command << ": [" << nameOf(progress.phase) << " " << progress.completed << "/" << progress.total << "] "
            << app::shownText(progress.message) << "\n";
}

int runPackageCommand(const std::string& command, PackageAction action, const Arguments& args) {
  PackageArguments parsed;
  SourceRead read;
  std::string parent;
  try {
    parsed = parsePackageArguments(args, action);
    read = readSource(parsed.source.source, parsed.source.recursive);
    if (parsed.out) {
      parent = *parsed.out;
    } else {
      const Result<std::string> folder = native::defaultOutputFolder();
      if (!folder) throw std::invalid_argument(folder.errorText());
      parent = *folder;
    }
    // The source is only ever read: a package never goes inside it.
    const fs::path sourcePath = native::utf8Path(parsed.source.source);
    // is_directory without an error_code throws on a system error, and the catch below turns that
    // into exit code 2.
    if (fs::is_directory(sourcePath) && isWithin(native::utf8Path(parent), sourcePath)) {
      throw std::invalid_argument("the output folder " + parent + " is inside the source folder " +
                                  parsed.source.source + "; the source is only ever read, choose another --out");
    }
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli " << command << ": " << app::shownText(error.what()) << "\n";
    return 2;
  }

  native::NativeSource source;
  app::PackageRequest request;
  try {
    request = packageRequest(read, action, parsed.mode);
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli " << command << ": " << app::shownText(error.what()) << "\n";
    return 2;
  }
  if (read.isImage()) source.imageFile = read.imageFile;
  // Each entry tells the driver where the bytes of file i are: inside the image, held in memory
  // (moved out, so read.contents is not used afterwards), or in a file of its own. The entries
  // stay in the order of read.files.
  for (std::size_t i = 0; i < read.contents.size(); ++i) {
    SourceContent& content = read.contents[i];
    if (content.insideImage) {
      source.entries.emplace_back(native::ImageFileEntry{content.location, read.files[i]});
    } else if (content.location.empty()) {
      source.entries.emplace_back(std::move(content.bytes));
    } else {
      source.entries.emplace_back(content.location);
    }
  }

  // Every file not written gets its own line; the closing line names the first.
  std::optional<std::string> firstFailed;
  // failedWrites counts the reports the callback gets; the result's own failedFiles may be higher,
  // and the larger of the two is reported.
  std::size_t failedWrites = 0;
  const Result<native::WrittenPackage> result = native::runPackageActionInNewPackage(
      parent, std::move(request), source,
      [&command](const ProgressState& progress) { printProgress(command, progress); },
      [&](const std::string& path, const std::string& reason) {
        failedWrites += 1;
        // Only the first failure is kept for the closing line, while each failure still gets its
        // own line.
        if (!firstFailed) firstFailed = path + " (" + reason + ")";
        std::cerr << "vexmoor-cli " << command << ": not written: " << app::shownText(path) << ": "
                  << app::shownText(reason) << "\n";
      });
  std::size_t failedFiles = failedWrites;
  if (result) {
    // The folder is printed even when some files failed, because the package was made.
    std::cout << result->folder.packagePath << "\n";
    failedFiles = std::max(failedFiles, result->result.failedFiles);
  } else {
    std::cerr << "vexmoor-cli " << command << ": " << app::shownText(result.errorText()) << "\n";
  }
  if (failedFiles > 0) {
    std::cerr << "vexmoor-cli " << command << ": the package is incomplete: " << failedFiles
              << " file(s) could not be written"
              << (firstFailed ? "; the first was " + app::shownText(*firstFailed) : std::string()) << "\n";
  }
  // Exit code 0 needs both a result and no file left unwritten.
  return result && failedFiles == 0 ? 0 : 1;
}

}  // namespace

// The command word passed here starts every message the run prints.
int runBackup(const Arguments& args) { return runPackageCommand("backup", PackageAction::backup, args); }
int runExportMidi(const Arguments& args) { return runPackageCommand("export-midi", PackageAction::midi, args); }
int runExportSysex(const Arguments& args) {
  return runPackageCommand("export-sysex", PackageAction::voiceSysex, args);
}

}  // namespace vexmoor::cli
