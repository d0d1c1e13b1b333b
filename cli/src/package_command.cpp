#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "commands.hpp"
#include "package_session_log.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/export/report_for_source.hpp"
#include "vexmoor/native/default_output_folder.hpp"
#include "vexmoor/native/native_package_driver.hpp"

// backup, export-midi and export-sysex: one new package below the output
// folder, written by the same steps the window runs.
namespace vexmoor::cli {
namespace {

struct PackageArguments {
  SourceArguments source;
  std::optional<std::string> out;
  std::string mode = "file";
};

// "--out PARENT" and "--mode file|file-plus-raw" for every action (the two
// exports always run in file mode, so they refuse a raw image request); the
// rest is SOURCE [--no-recursive]. Throws std::invalid_argument.
PackageArguments parsePackageArguments(const Arguments& args, bool copiesImage) {
  PackageArguments parsed;
  Arguments sourceArgs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool valued = arg == "--out" || arg == "--mode";
    if (!valued) {
      sourceArgs.push_back(arg);
      continue;
    }
    if (i + 1 == args.size()) throw std::invalid_argument(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--out") {
      if (value.empty()) throw std::invalid_argument("--out needs a folder");
      parsed.out = value;
    } else if (value == "file" || (copiesImage && value == "file-plus-raw")) {
      parsed.mode = value;
    } else if (value == "file-plus-raw") {
      throw std::invalid_argument("--mode file-plus-raw applies to backup only; exports always run in file mode");
    } else {
      throw std::invalid_argument("--mode must be file or file-plus-raw, not " + value);
    }
  }
  parsed.source = parseSourceArguments(sourceArgs);
  return parsed;
}

UnixMillis now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The backup record of a backup that has not copied anything yet.
BackupRecord provisionalBackupRecord(const std::string& mode) {
  BackupRecord record;
  record.fileBackup = FileBackupRecord{"running", 0, 0};
  const RawImagePlan raw = rawImagePlan(mode);
  record.rawImage = RawImageRecord{raw.status, std::nullopt, raw.reason};
  record.exports = ExportsRecord{};
  return record;
}

void printProgress(const std::string& command, const ProgressState& progress) {
  std::cerr << command << ": [" << progress.phase << " " << progress.completed << "/" << progress.total << "] "
            << progress.message << "\n";
}

int runPackageCommand(const std::string& command, const std::string& action, const Arguments& args) {
  PackageArguments parsed;
  SourceRead read;
  std::string parent;
  try {
    parsed = parsePackageArguments(args, action == "backup");
    read = readSource(parsed.source.source, parsed.source.options);
    if (parsed.out) {
      parent = *parsed.out;
    } else {
      const native::HostAnswer<std::string> folder = native::defaultOutputFolder();
      if (!folder) throw std::invalid_argument(folder.error);
      parent = *folder.value;
    }
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli " << command << ": " << error.what() << "\n";
    return 2;
  }

  PackageActionRequest request;
  request.action = action;
  request.mode = action == "backup" ? parsed.mode : "file";
  request.sessionLog = loadedSourceLog(read.source, read.files, localTimeOfDay());
  if (action == "backup") {
    const std::string modeName = parsed.mode == "file" ? "File Backup" : "File Backup + Raw Image";
    request.sessionLog.push_back(sessionLogLine(localTimeOfDay(), "Backup started in " + modeName + " mode."));
  }
  const std::optional<BackupRecord> summary =
      action == "backup" ? std::optional<BackupRecord>(provisionalBackupRecord(parsed.mode)) : std::nullopt;
  request.report = buildReportRecord(read.source, read.files, summary, isoUtcText(now()));
  request.now = now();

  native::NativeSource source;
  if (read.source.kind == "image") {
    request.imageFileName = read.source.label;
    source.imageFile = parsed.source.source;
  }
  for (std::size_t i = 0; i < read.files.size(); ++i) {
    request.sourceFiles.push_back(SourceEntry{read.files[i], true});
    source.entries.emplace_back(std::move(read.contents[i]));
  }

  const native::HostAnswer<PackageResult> result = native::runPackageActionInNewPackage(
      parent, std::move(request), source,
      [&command](const ProgressState& progress) { printProgress(command, progress); });
  if (!result) {
    std::cerr << "vexmoor-cli " << command << ": " << result.error << "\n";
    return 1;
  }
  std::cout << result.value->packageInfo->packagePath << "\n";
  return 0;
}

}  // namespace

int runBackup(const Arguments& args) { return runPackageCommand("backup", "backup", args); }
int runExportMidi(const Arguments& args) { return runPackageCommand("export-midi", "midi", args); }
int runExportSysex(const Arguments& args) { return runPackageCommand("export-sysex", "voice-sysex", args); }

}  // namespace vexmoor::cli
